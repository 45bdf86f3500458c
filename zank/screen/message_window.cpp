/*
 * Builds the program's modal message windows. show_lines_window draws each line centred on x = 270
 * in the small font, at a y given by the caller, and then waits for OK. Numbered messages take
 * their y from message_line_y; notices use a fixed 12-pixel step and at most five lines.
 * fit_message_text breaks long text to the window's width, measuring growing prefixes in the small
 * font. keep_damaged_file_aside renames a damaged file and words the notice by whether that
 * worked.
 */
#include "zank/screen/message_window.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "graphics/bitmap_font.hpp"
#include "graphics/bitmap_fonts.hpp"
#include "graphics/font_record.hpp"
#include "graphics/graph.hpp"
#include "graphics/text_settings.hpp"
#include "platform/whole_files.hpp"
#include "toolkit/panels_labels.hpp"
#include "zank/card_sets.hpp"
#include "zank/screen/table_windows.hpp"

namespace zank {

int message_line_y(int number, std::size_t table_size, int line) {
    const bool spaced = number == 1 || number == 2 || number == 3 || (number == 6 && table_size == 0);
    return 105 + 12 * line + (spaced && (line == 2 || line == 3) ? 5 : 0);
}

namespace {

// The caller's current font is saved and set back, so measuring leaves no trace.
int message_text_width(std::string_view text) {
    const graphics::FontRecord* font = graphics::current_bitmap_font();
    graphics::SetBitmapFont(&graphics::SmallFont);
    const int w = graphics::TextWidth(text);
    graphics::SetBitmapFont(font);
    return w;
}

// The longest head of the text that fits, ending after a "/" or a blank
// when one lies in its second half.
std::size_t fitting_head(std::string_view text) {
    std::size_t n = 0;
    while (n < text.size() && message_text_width(text.substr(0, n + 1)) <= kMessageLineWidth) ++n;
    // When the whole text fits, or not even one character does, the answer is at least 1, so
    // split_to_width always moves on and ends.
    if (n == text.size() || n == 0) return std::max<std::size_t>(n, 1);
    const std::size_t cut = text.substr(0, n).find_last_of("/ ");
    // Example: n = 30 with the last "/" at index 20 gives 21 > 15, so the line ends after the
    // slash; with it at index 10, 11 > 15 fails and all 30 are kept.
    return cut != std::string_view::npos && cut + 1 > n / 2 ? cut + 1 : n;
}

std::vector<std::string> split_to_width(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t n = fitting_head(text);
        lines.emplace_back(text.substr(0, n));
        text.remove_prefix(n);
    }
    return lines;
}

}  // namespace

std::vector<std::string> fit_message_text(std::string_view text, std::size_t max_lines) {
    if (max_lines == 0) return {};
    std::vector<std::string> lines = split_to_width(text);
    if (lines.size() <= max_lines) return lines;
    // Drop characters from the front until "..." and the rest fit (no line
    // holds 150 characters of the font).
    std::string_view tail = text.substr(text.size() - std::min(text.size(), 150 * max_lines));
    do {
        tail.remove_prefix(1);
        lines = split_to_width("..." + std::string(tail));
    } while (lines.size() > max_lines);
    return lines;
}

namespace {

// The window with lines centred on x = 270 at the y that line_y gives.
template <typename LineY>
void show_lines_window(std::span<const std::string_view> lines, LineY line_y) {
    toolkit::Frame* f = open_modal_window(120, 80, 420, 200);
    toolkit::begin_frame_drawing_all(f);
    toolkit::draw_box(120, 80, 420, 200);
    draw_pattern_area(125, 90, 412, 190);
    draw_white_box(130, 100, 407, 180);
    const graphics::FontRecord* font = graphics::current_bitmap_font();
    graphics::SetBitmapFont(&graphics::SmallFont);
    // Centred justification makes x = 270 each line's middle; left/top is restored before the
    // font.
    graphics::SetTextJustify(graphics::kJustifyCentre, graphics::kJustifyTop);
    graphics::SetDrawColour(0);
    int line = 0;
    for (std::string_view text : lines) {
        // An empty line draws nothing but still takes its slot, so the lines after it keep their
        // y.
        if (!text.empty()) graphics::OutTextBitmap(270, static_cast<std::int16_t>(line_y(line)), text);
        ++line;
    }
    graphics::SetTextJustify(graphics::kJustifyLeft, graphics::kJustifyTop);
    graphics::SetBitmapFont(font);
    toolkit::end_frame_drawing();
    toolkit::ClickArea* ok = add_ok_button(f, 355, 160);
    point_at(f, ok);
    wait_for_area(f, ok);
    close_modal_window(f);
}

}  // namespace

void show_message_window(int number, std::size_t table_size) {
    const auto lines = message_lines(number, table_size);
    // The lambda carries number and table_size so each line's y comes from message_line_y.
    show_lines_window(lines, [&](int line) { return message_line_y(number, table_size, line); });
}

void show_write_failure_window(std::string_view what, std::string_view file, std::int16_t code) {
    const std::string in_file = "in the file " + std::string(file) + ":";
    const std::string why = std::string(platform::write_failure_text(code)) + ".";
    const std::array<std::string_view, 3> lines = {what, in_file, why};
    show_notice_window(lines);
}

bool keep_damaged_file_aside(std::string_view what, std::string_view file,
                             std::span<const std::string_view> follows_kept,
                             std::span<const std::string_view> follows_left) {
    const std::string title = std::string(what) + " " + std::string(file);
    // keep_aside answering 0 counts as kept.
    const bool kept = platform::keep_aside(std::string(file)) == 0;
    const std::string as = "it was kept as " + std::string(file) + std::string(platform::kKeptAsideSuffix) + ",";
    std::vector<std::string_view> lines = {title};
    if (kept) {
        // The title plus these two lines plus at most two follow-up lines make at most the five a
        // notice shows.
        lines.insert(lines.end(), {"was damaged and is not used:", as});
        lines.insert(lines.end(), follows_kept.begin(), follows_kept.end());
    } else {
        lines.insert(lines.end(), {"is damaged and could not be", "kept aside: it is not used, and"});
        lines.insert(lines.end(), follows_left.begin(), follows_left.end());
    }
    show_notice_window(lines);
    return kept;
}

void show_notice_window(std::span<const std::string_view> lines) {
    // Lines past the fifth are dropped.
    show_lines_window(lines.first(std::min<std::size_t>(lines.size(), 5)), [](int line) { return 105 + 12 * line; });
}

}  // namespace zank
