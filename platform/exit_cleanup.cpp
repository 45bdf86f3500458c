/*
 * Keeps up to four fixed-size path slots that a handler for SIGINT, SIGTERM and SIGHUP unlinks
 * when one of those signals stops the program. delete_on_signal fills a free slot and installs the
 * handlers on its first call. forget_delete_on_signal disarms the matching slots. The handler
 * disarms each slot it unlinks, puts back the earlier action for the signal and raises it again.
 */
#include "platform/exit_cleanup.hpp"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <csignal>
#include <cstring>

namespace platform {
namespace {

constexpr std::size_t kSlots = 4;
constexpr std::size_t kPathMax = 4096;
constexpr std::array<int, 3> kSignals = {SIGINT, SIGTERM, SIGHUP};

// A slot counts only while armed is nonzero; the path is a NUL-terminated copy in place, so the
// handler needs no allocation.
struct Slot {
    char path[kPathMax];
    volatile std::sig_atomic_t armed;
};

Slot g_slots[kSlots];
struct sigaction g_previous[kSignals.size()];
bool g_installed = false;

extern "C" void on_stop_signal(int sig) {
    for (Slot& s : g_slots) {
        if (s.armed) {
            ::unlink(s.path);
            s.armed = 0;
        }
    }
    // Back to what was there before, then let the signal take its course.
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        // All three signals are blocked while the handler runs, so the raised signal stays pending
        // until it returns. It is then handled by the restored action.
        if (kSignals[i] == sig) ::sigaction(sig, &g_previous[i], nullptr);
    }
    ::raise(sig);
}

void install_once() {
    if (g_installed) return;
    g_installed = true;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        struct sigaction now {};
        ::sigaction(kSignals[i], nullptr, &g_previous[i]);
        // A signal ignored at the first registration keeps its ignore action and is never hooked.
        // install_once runs only once, so later registrations do not look at it again.
        if (g_previous[i].sa_handler == SIG_IGN) continue;
        now.sa_handler = on_stop_signal;
        sigemptyset(&now.sa_mask);
        for (int s : kSignals) sigaddset(&now.sa_mask, s);
        now.sa_flags = 0;
        ::sigaction(kSignals[i], &now, nullptr);
    }
}

}  // namespace

bool delete_on_signal(const std::string& absolute_path) {
    // The terminating NUL must fit in kPathMax bytes: 4095 characters fit, 4096 do not.
    if (absolute_path.empty() || absolute_path.size() >= kPathMax) return false;
    install_once();
    for (Slot& s : g_slots) {
        if (!s.armed) {
            std::memcpy(s.path, absolute_path.c_str(), absolute_path.size() + 1);
            // The path must be complete before the handler can see the slot.
            std::atomic_signal_fence(std::memory_order_seq_cst);
            s.armed = 1;
            return true;
        }
    }
    return false;
}

void forget_delete_on_signal(const std::string& absolute_path) {
    for (Slot& s : g_slots) {
        if (s.armed && absolute_path == s.path) s.armed = 0;
    }
}

}  // namespace platform
