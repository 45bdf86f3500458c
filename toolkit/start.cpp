#include "toolkit/start.hpp"

#include <new>

#include "graphics/driver.hpp"
#include "graphics/modes.hpp"
#include "toolkit/frames.hpp"
#include "toolkit/input.hpp"
#include "toolkit/tasks.hpp"
#include "vmem/allocator.hpp"
#include "vmem/virtual_memory.hpp"

namespace toolkit {
namespace {

void erase_pointer() { graphics::ErasePointer(); }
void draw_pointer(std::int16_t x, std::int16_t y) { graphics::DrawPointer(x, y); }
void move_pointer(std::int16_t x, std::int16_t y) { graphics::MovePointer(x, y); }
void take_shape(const PointerShape& shape) { graphics::pointer_state().shape = shape; }

void standard_heap_exhausted() { fatal_memory_box(kStandardHeapTitle); }

}  // namespace

void install_graphics_pointer() {
    set_pointer_driver({&erase_pointer, &draw_pointer, &move_pointer, &take_shape});
    take_shape(pointer_shape());
}

void toolkit_start(GraphicsSetUp set_up_graphics, std::int32_t reserve) {
    vmem::allocator_start(reserve);
    vmem::set_free_list_reserve(4000);
    if (set_up_graphics != nullptr) {
        set_up_graphics();
    }
    select_standard_font();
    install_graphics_pointer();
    input_start();
    set_pointer_limits(0, 0, graphics::GetMaxX(), graphics::GetMaxY());
    std::set_new_handler(&standard_heap_exhausted);
    vmem::set_out_of_memory_hook([](std::uint32_t size) { return toolkit_out_of_memory(size); });
    vmem::set_virtual_memory_error_hook([](std::int16_t, std::int16_t) -> std::int16_t {
        fatal_memory_box(kVirtualMemoryTitle);
    });
    set_break_procedure(&none_procedure);
}

}  // namespace toolkit
