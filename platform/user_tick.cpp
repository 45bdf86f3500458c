#include "platform/user_tick.hpp"

#include <atomic>

#include "platform/speaker.hpp"

namespace platform {
namespace {

std::atomic<TickHandler> g_handler{nullptr};

// On the cooperative chain: stands aside while the audio callback counts the
// ticks.  A device that has stopped calling back (a stalled sound server)
// must not stop the music, so then the chain steps it, under the device lock.
void chain_tick() {
    if (!speaker_audio_keeps_time()) {
        SpeakerLock lock;
        run_user_tick();
    }
}

}  // namespace

TickHandler set_user_tick_handler(TickHandler h) {
    if (h != nullptr) {
        speaker_open_audio();
    }
    add_tick_handler(&chain_tick);
    return g_handler.exchange(h);
}

TickHandler user_tick_handler() { return g_handler.load(); }

void run_user_tick() {
    if (TickHandler h = g_handler.load()) {
        h();
    }
}

}  // namespace platform
