/*
 * Starts the toolkit and the programs built around it, and undoes the start for tests.
 * program_main reads the command line, then either runs a command-line mode without a screen or
 * calls start_program, which brings up memory, virtual memory and the display before
 * toolkit_start. toolkit_start needs the graphics mode set before it selects a font, installs the
 * pointer and limits it to the screen. Operator new, the allocator and virtual memory each get a
 * hook for running out of memory or failing.
 */
#include "toolkit/start.hpp"

#include <iostream>
#include <new>

#include "graphics/driver.hpp"
#include "graphics/modes.hpp"
#include "graphics/stroked_font.hpp"
#include "graphics/trip_font.hpp"
#include "platform/display_options.hpp"
#include "toolkit/dispatch.hpp"
#include "toolkit/frames.hpp"
#include "toolkit/hot_keys.hpp"
#include "toolkit/input.hpp"
#include "toolkit/tasks.hpp"
#include "toolkit/text_output.hpp"
#include "vmem/allocator.hpp"
#include "vmem/backing_store.hpp"
#include "vmem/memory_options.hpp"
#include "vmem/virtual_memory.hpp"

namespace toolkit {
namespace {

void erase_pointer() { graphics::ErasePointer(); }
void draw_pointer(std::int16_t x, std::int16_t y) { graphics::DrawPointer(x, y); }
void move_pointer(std::int16_t x, std::int16_t y) { graphics::MovePointer(x, y); }
// Taking a shape only stores it in the graphics layer's pointer state.
void take_shape(const PointerShape& shape) { graphics::pointer_state().shape = shape; }

void standard_heap_exhausted() { fatal_memory_box(kStandardHeapTitle); }

}  // namespace

void install_graphics_pointer() {
    set_pointer_driver({&erase_pointer, &draw_pointer, &move_pointer, &take_shape});
    // The toolkit's current shape is pushed to the graphics layer at once, so both hold the same
    // shape from the start.
    take_shape(pointer_shape());
}

void toolkit_start(GraphicsSetUp set_up_graphics, std::int32_t reserve) {
    vmem::allocator_start(reserve);
    vmem::set_free_list_reserve(4000);
    // A null set-up skips mode selection and leaves the screen as it is.
    if (set_up_graphics != nullptr) {
        set_up_graphics();
    }
    select_standard_font();
    install_graphics_pointer();
    input_start();
    // The limits come from GetMaxX and GetMaxY, so the graphics set-up above must already have
    // chosen the mode.
    set_pointer_limits(0, 0, graphics::GetMaxX(), graphics::GetMaxY());
    std::set_new_handler(&standard_heap_exhausted);
    vmem::set_out_of_memory_hook([](std::uint32_t size) { return toolkit_out_of_memory(size); });
    // Virtual memory errors ignore their two codes and go straight to the fatal memory box.
    vmem::set_virtual_memory_error_hook([](std::int16_t, std::int16_t) -> std::int16_t {
        fatal_memory_box(kVirtualMemoryTitle);
    });
    set_break_procedure(&none_procedure);
}

void toolkit_stop() {
    // Open stores would otherwise be closed by the exit step, perhaps after
    // what they use is gone.
    vmem::close_backing_stores();
    forget_tasks();
    input_stop();
    forget_hot_keys();
    forget_image_stack();
    forget_text_areas();
    dispatch_settings() = {};
    set_pointer_driver({});
}

namespace {
// Holds a generic message until program_main replaces it with the program's own, before
// start_program can use it.
std::string_view g_stroked_font_error = "Triplex font error";
}  // namespace

void standard_graphics_set_up() {
    if (graphics::RegisterStrokedFont(graphics::trip_font_image()) < 0) {
        graphics::FatalGraphicsError(g_stroked_font_error);
    }
    graphics::select_mode_from_command_line(platform::program_options().parameters);
}

int program_main(const ProgramDescription& program, int argc, char** argv, ModeProcedure run_mode,
                 ScreenProcedure run_screen) {
    const platform::ProgramOptions& options = read_command_line(program, argc, argv);
    // When the command line names a mode, no screen is started at all, and the mode's exit code
    // goes through finish_mode_output.
    if (options.mode) {
        return finish_mode_output(program.name, run_mode(options.mode->name, options.mode->values, std::cout, std::cerr));
    }
    // This is set before start_program so that standard_graphics_set_up reports the program's own
    // text.
    g_stroked_font_error = program.stroked_font_error;
    start_program(options);
    run_screen();
    return 0;
}

void start_program(const platform::ProgramOptions& options) {
    vmem::apply_memory_options(options);
    vmem::virtual_memory_start();
    platform::start_display(options);
    graphics::install_exit_hook();
    toolkit_start(&standard_graphics_set_up, kRecordReserve);
}

}  // namespace toolkit
