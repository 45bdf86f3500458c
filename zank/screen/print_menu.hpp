// The print menu of the INFO menu: prints the documentation file.
#pragma once

namespace zank {

void open_print_menu();

}  // namespace zank
