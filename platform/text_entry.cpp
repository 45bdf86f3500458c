/*
 * One global holds what is wanted; each holder saves it, wants its own and wants the saved one
 * again when destroyed, so holders must end in reverse order.
 */
#include "platform/text_entry.hpp"

namespace platform {
namespace {
TextEntry g_wanted = TextEntry::None;

void want(TextEntry wanted) {
    // The host hears only real changes.
    if (wanted == g_wanted) return;
    g_wanted = wanted;
    host().text_entry(wanted);
}
}  // namespace

TextEntryWanted::TextEntryWanted(TextEntry wanted) : before_(g_wanted) { want(wanted); }

TextEntryWanted::~TextEntryWanted() { want(before_); }

TextEntry text_entry_wanted() { return g_wanted; }

}  // namespace platform
