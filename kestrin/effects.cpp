/*
 * Implements the silent effects' fatal exit and their one shared instance.
 */
#include "kestrin/effects.hpp"

#include <cstdio>
#include <cstdlib>

namespace kestrin {

void NoEffects::fatal(std::string_view message) {
    // The %.* form prints exactly size characters, so the view needs no terminator.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
    std::exit(1);
}

NoEffects& no_effects() {
    static NoEffects none;
    return none;
}

}  // namespace kestrin
