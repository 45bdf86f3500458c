// The page that drawing goes to (the active page, 0 or 1).  The pointer
// operations draw on the shown page instead.
#pragma once

namespace graphics {

void set_drawing_page(int page);
int drawing_page();

}  // namespace graphics
