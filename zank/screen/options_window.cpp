#include "zank/screen/options_window.hpp"

namespace zank {

// The options window is not written yet: OPTS opens nothing.
void open_options_window() {}

}  // namespace zank
