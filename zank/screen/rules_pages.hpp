// The rules pages: two chains of help pages in one page window over the
// table, "ZANK RULES" and "PLAYING ZANK", opened from the INFO menu.
#pragma once

namespace zank {

void show_rules_pages();
void show_use_pages();

}  // namespace zank
