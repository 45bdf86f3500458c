// Hot keys: a key word bound to a procedure, in one global list or in a
// frame's own list (searched first), each sorted by descending key word.
// Key word 0 stands for any key that reaches the BIOS keyboard buffer.
#pragma once

#include <cstdint>

#include "toolkit/frames.hpp"

namespace toolkit {

struct HotKeyBinding {
    HotKeyBinding* next = nullptr;
    std::uint16_t key = 0;
    AreaProcedure procedure = &none_procedure;
    Frame* bound_frame = nullptr;
    ClickArea* bound_area = nullptr;
};

// Global binding; a key word other than 0 is also registered with the
// keyboard routine so that it is queued.
void bind_hot_key(Frame* bound_frame, ClickArea* bound_area, std::uint16_t key, bool repeat, AreaProcedure procedure);
// The same into a frame's own list (freed with the frame).
void bind_frame_hot_key(Frame* owner, Frame* bound_frame, ClickArea* bound_area, std::uint16_t key, bool repeat,
                        AreaProcedure procedure);
HotKeyBinding* find_hot_key(Frame* f, std::uint16_t key);
void unbind_hot_key(Frame* f, std::uint16_t key, AreaProcedure procedure);
const HotKeyBinding* global_hot_keys();
// Frees a disposed frame's own bindings and withdraws their keys.
void free_frame_key_bindings(Frame* f);
// Tests: drops the global list.
void forget_hot_keys();

}  // namespace toolkit
