// The INFO menu: "STATISTICS" (the players' statistics page), "PROGRAM
// INFO" (the title window), "ZANK RULES" and "PLAYING ZANK" (the rules
// pages) and "PRINT" (the print menu), and OK.
#pragma once

namespace zank {

void open_info_menu();

}  // namespace zank
