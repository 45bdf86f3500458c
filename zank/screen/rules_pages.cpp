#include "zank/screen/rules_pages.hpp"

namespace zank {

// The pages are not written yet: the entries open nothing.
void show_rules_pages() {}
void show_use_pages() {}

}  // namespace zank
