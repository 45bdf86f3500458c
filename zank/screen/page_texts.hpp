// The texts of the two chains of rules pages: "ZANK RULES" (the game) and
// "PLAYING ZANK" (the program).  In a page's text a line feed ends the line
// (two leave an empty line), {words} are highlighted and [NAME] is a
// command shown as a small button.
#pragma once

#include <span>
#include <string_view>

namespace zank {

struct PageText {
    std::string_view title;  // empty: the program's title, drawn large
    std::string_view text;
};

std::span<const PageText> rules_page_texts();
std::span<const PageText> use_page_texts();

}  // namespace zank
