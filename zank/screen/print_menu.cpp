#include "zank/screen/print_menu.hpp"

namespace zank {

// Printing is not written yet: the entry opens nothing.
void open_print_menu() {}

}  // namespace zank
