#include "platform/stop_signals.hpp"

#include <signal.h>

#include <csignal>
#include <cstddef>

namespace platform {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP};
volatile std::sig_atomic_t g_signal = 0;  // the first signal, 0 before one came
volatile std::sig_atomic_t g_taken = 0;
// What was there before (the default, or the handler that deletes the swap
// file and then lets the signal take its course: exit_cleanup.hpp).
struct sigaction g_previous[2];

extern "C" void on_close_signal(int sig) {
    if (g_signal != 0) {
        // Asked again: whatever the first is waiting for, end now, as
        // without this handler.
        for (std::size_t i = 0; i < 2; ++i) {
            if (kSignals[i] == sig) ::sigaction(sig, &g_previous[i], nullptr);
        }
        ::raise(sig);
        return;
    }
    g_signal = sig;
}

}  // namespace

void catch_stop_signals() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    struct sigaction action {};
    action.sa_handler = &on_close_signal;
    sigemptyset(&action.sa_mask);
    // Reads and writes in progress go on: a save is never cut short.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < 2; ++i) {
        ::sigaction(kSignals[i], nullptr, &g_previous[i]);
        if (g_previous[i].sa_handler == SIG_IGN) continue;  // ignored on purpose (nohup)
        ::sigaction(kSignals[i], &action, nullptr);
    }
}

bool take_stop_signal() {
    if (g_signal == 0 || g_taken != 0) return false;
    g_taken = 1;
    return true;
}

}  // namespace platform
