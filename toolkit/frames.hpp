// Frames and the image stack.  Every window on the screen is a frame record
// that owns one saved screen image of exactly its rectangle: the save-under
// while the frame is visible, the frame's own pixels while it is hidden.
// Everything (opening, closing, hiding, showing, moving, restacking and
// drawing into covered frames) is done by exchanging rectangles between the
// screen and these images.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace toolkit {

struct Frame;
struct ClickArea;
struct HotKeyBinding;

// Procedures attached to areas, hot keys, drops and Ctrl-Break take the frame
// and the area concerned (either may be null) and answer a 16-bit word.
using AreaProcedure = std::uint16_t (*)(Frame* frame, ClickArea* area);
// The do-nothing procedure: marks that no procedure is attached.
std::uint16_t none_procedure(Frame* frame, ClickArea* area);

struct Frame {
    Frame* up = nullptr;
    Frame* down = nullptr;
    std::uint32_t stamp = 0;
    std::uint8_t drawing_mark = 0;
    std::int16_t drawing_depth = 0;
    std::uint8_t saved_pointer_state = 0;
    std::int16_t disabled_count = 0;
    std::uint16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::int32_t image_size = 0;
    std::uint8_t* image = nullptr;
    std::uint8_t pinned = 0;
    std::uint8_t locked = 0;
    std::uint8_t swapped = 0;
    std::int32_t store_handle = 0;
    std::uint8_t movable = 1;
    AreaProcedure drop_procedure = &none_procedure;
    std::int16_t drag_min_x = 0, drag_min_y = 0, drag_max_x = 639, drag_max_y = 349;
    Frame* source = nullptr;
    std::uint8_t visible = 1;
    Frame* parent = nullptr;
    ClickArea* parent_area = nullptr;
    HotKeyBinding* key_bindings = nullptr;
    ClickArea* click_areas = nullptr;
    std::int16_t area_count = 0;
    // Pieces of a drawing bracket: the frame being drawn into.
    Frame* drawing_target = nullptr;
};

// The front-most record (null when the stack is empty).
Frame* stack_top();
// Records on the stack, counted from the top.
int stack_depth();

Frame* frame_open(std::uint16_t x1, std::uint16_t y1, std::uint16_t x2, std::uint16_t y2);
void frame_pop();
void begin_frame_drawing(Frame* f, std::uint16_t x1, std::uint16_t y1, std::uint16_t x2, std::uint16_t y2);
void begin_frame_drawing_all(Frame* f);
void end_frame_drawing();
void frame_hide(Frame* f);
void frame_show_at(Frame* f, std::uint16_t x, std::uint16_t y);
void frame_move(Frame* f, std::uint16_t x, std::uint16_t y);
void frame_raise_above(Frame* f, Frame* other);
void frame_lower_below(Frame* f, Frame* other);
void frame_close(Frame* f);
void frame_set_rect(Frame* f, std::uint16_t x1, std::uint16_t y1, std::uint16_t x2, std::uint16_t y2);
void frame_unlink(Frame* f);
void frame_dispose(Frame* f);
void frame_put_image(std::int16_t x, std::int16_t y, Frame* f, std::uint16_t mode);
bool frame_on_stack(const Frame* f);
Frame* frame_at(std::int16_t x, std::int16_t y);
void frames_disable(Frame* f);
void frames_enable(Frame* f);
void frame_set_movable(Frame* f, bool movable);
void frame_set_drop_procedure(Frame* f, AreaProcedure p);
void frame_pin(Frame* f);
void frame_unpin(Frame* f);
void frame_lock(Frame* f);
void frame_unlock(Frame* f);
bool any_visible_above(const Frame* f);
bool swap_out_until(std::uint32_t bytes);
// The allocator's out-of-memory hook: 2 to retry, or the fatal memory box.
std::int16_t toolkit_out_of_memory(std::uint32_t bytes);

// The fatal memory box with one of its three titles; ends the program.
inline constexpr std::string_view kMoreMemoryTitle = "MORE MEMORY PLEASE!!!";
inline constexpr std::string_view kStandardHeapTitle = "Standard Heap Memory!!";
inline constexpr std::string_view kVirtualMemoryTitle = "VIRTUAL MEMORY ERROR";
[[noreturn]] void fatal_memory_box(std::string_view title);
// The statuses line of the box.
std::string fatal_memory_statuses();

// Tests: drop every record without drawing (the allocator is restarted by
// the caller).
void forget_image_stack();

}  // namespace toolkit
