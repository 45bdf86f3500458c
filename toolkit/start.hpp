// The toolkit's start-up, and both programs' whole start around it.
#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "platform/program_options.hpp"
#include "toolkit/command_line.hpp"

namespace toolkit {

using GraphicsSetUp = void (*)();

// The heap reserve of both programs: bytes kept for records at the bottom
// of the allocator's heap, out of reach of image buffers.
inline constexpr std::int32_t kRecordReserve = 20480;

// Starts the allocator with the reserve, runs the program's graphics set-up,
// selects the standard bitmap font, starts input with the pointer limited to
// the screen, and installs the fatal hooks.
void toolkit_start(GraphicsSetUp set_up_graphics, std::int32_t reserve);

// Undoes toolkit_start and forgets every window, binding and task, as if the
// toolkit had never run (tests start each case afresh with it).  The
// allocator and the screen stay as they are.
void toolkit_stop();

// Both programs' graphics set-up: the built-in triplex font is registered,
// then "/EGA", "/HGC" or the adapter choose the mode.
void standard_graphics_set_up();

// Both programs' start after their command line was read: the memory
// switches, the virtual memory, the display (window or headless), the screen's
// exit step, then toolkit_start with the standard graphics set-up.
void start_program(const platform::ProgramOptions& options);

// A program's command-line modes: the mode and its values to an exit code.
using ModeProcedure = int (*)(std::string_view mode, std::span<const std::string> values, std::ostream& out,
                              std::ostream& err);
// What the program does once started (its screen and event loop).
using ScreenProcedure = void (*)();

// Both programs' main block: reads the command line; a command-line mode
// runs without a screen and its output is checked; otherwise the program
// starts (start_program) and runs its screen.  Answers the exit code.
int program_main(const ProgramDescription& program, int argc, char** argv, ModeProcedure run_mode,
                 ScreenProcedure run_screen);

// Makes the standard bitmap font current (the compact bold one on CGA).
void select_standard_font();

// Connects the pointer routines to the graphics layer's pointer drawing.
void install_graphics_pointer();

}  // namespace toolkit
