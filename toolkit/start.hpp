// The toolkit's start-up, called once by each program's main block.
#pragma once

#include <cstdint>

namespace toolkit {

using GraphicsSetUp = void (*)();

// Starts the allocator with the reserve, runs the program's graphics set-up,
// selects the standard bitmap font, starts input with the pointer limited to
// the screen, and installs the fatal hooks.
void toolkit_start(GraphicsSetUp set_up_graphics, std::int32_t reserve);

// Makes the standard bitmap font current (the compact bold one on CGA).
void select_standard_font();

// Connects the pointer routines to the graphics layer's pointer drawing.
void install_graphics_pointer();

}  // namespace toolkit
