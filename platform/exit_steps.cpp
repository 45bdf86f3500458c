#include "platform/exit_steps.hpp"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

std::array<ExitProcedure, kExitSteps> g_steps{};
bool g_ran = false;
bool g_failure = false;

void at_exit() {
    run_exit_steps();
    if (g_failure) {
        std::fflush(nullptr);
        std::_Exit(1);
    }
}

}  // namespace

void set_exit_step(ExitStep step, ExitProcedure procedure) {
    const auto i = static_cast<std::size_t>(step);
    const bool first = g_steps[i] == nullptr;
    g_steps[i] = procedure;
    // Registered anew with every step: the handler that runs first is the one
    // registered last, when everything every step uses has been built, so
    // all of it is still there.  Later calls find the steps done.
    if (first && procedure != nullptr) {
        std::atexit(&at_exit);
    }
}

void set_exit_failure() { g_failure = true; }
bool exit_failure_set() { return g_failure; }

bool exit_step_set(ExitStep step) { return g_steps[static_cast<std::size_t>(step)] != nullptr; }

void run_exit_steps() {
    if (g_ran) {
        return;
    }
    g_ran = true;
    for (ExitProcedure p : g_steps) {
        if (p != nullptr) {
            p();
        }
    }
}

}  // namespace platform
