/*
 * Runs number prompts. run_number_prompt keeps the field as a string of p.cells characters,
 * right-aligned behind blanks, and redraws it cell by cell with draw_field. entry_field_key feeds
 * each key into the field, shifting the text one place. OK checks the field against low..high
 * before closing. Values are read through field_number, which parses with from_chars into 64 bits,
 * so range tests are made before any narrowing to 32 bits.
 */
#include "zank/screen/number_prompt.hpp"

#include <charconv>
#include <cstdint>

#include "graphics/bitmap_font.hpp"
#include "graphics/bitmap_fonts.hpp"
#include "graphics/font_record.hpp"
#include "graphics/graph.hpp"
#include "graphics/text_settings.hpp"
#include "platform/int16.hpp"
#include "platform/keyboard_map.hpp"
#include "platform/text_entry.hpp"
#include "sound/tone.hpp"
#include "toolkit/dispatch.hpp"
#include "toolkit/escape_key.hpp"
#include "toolkit/panels_labels.hpp"
#include "zank/screen/table_windows.hpp"

namespace zank {

namespace {

using toolkit::Frame;

using platform::s16;

constexpr int kCellWidth = 13, kCellHeight = 16;

void draw_field(Frame* f, std::int16_t x, std::int16_t y, std::string_view field) {
    const int n = static_cast<int>(field.size());
    // The clip spans all cells: 11 cells give 143 pixels.
    toolkit::begin_frame_drawing(f, static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y),
                                 static_cast<std::uint16_t>(x + n * kCellWidth - 1), static_cast<std::uint16_t>(y + kCellHeight - 1));
    const graphics::FontRecord* font = graphics::current_bitmap_font();
    graphics::SetBitmapFont(&graphics::StandardFont);
    graphics::SetTextJustify(graphics::kJustifyCentre, graphics::kJustifyTop);
    for (int i = 0; i < n; ++i) {
        const int cx = x + i * kCellWidth;
        graphics::SetFillStyle(1, 15);
        graphics::FillBar(s16(cx), y, s16(cx + kCellWidth - 1), s16(y + kCellHeight - 1));
        graphics::SetDrawColour(0);
        graphics::Rectangle(s16(cx), y, s16(cx + kCellWidth - 1), s16(y + kCellHeight - 1));
        // Each character is centred in its cell at cx + 6.
        graphics::OutTextBitmap(s16(cx + kCellWidth / 2), s16(y + 1), field.substr(static_cast<std::size_t>(i), 1));
    }
    graphics::SetTextJustify(graphics::kJustifyLeft, graphics::kJustifyTop);
    graphics::SetBitmapFont(font);
    toolkit::end_frame_drawing();
}

}  // namespace

bool entry_field_key(std::string& field, std::uint16_t key_word) {
    const char c = static_cast<char>(key_word & 0xFF);
    // A field of zero cells refuses every key.
    if (field.empty()) return false;
    if ((c >= '0' && c <= '9') || c == '-') {
        // The field is full once its first character is not a blank. A new character enters at the
        // right and the text shifts left: "   12" plus '3' gives "  123".
        if (field.front() != ' ') return false;
        field.erase(0, 1);
        field.push_back(c);
        return true;
    }
    // Backspace drops the last character and puts a blank in front ("  123" becomes "   12"); it
    // is refused once the last character is a blank.
    if (c == '\b' && field.back() != ' ') {
        field.pop_back();
        field.insert(field.begin(), ' ');
        return true;
    }
    return false;
}

namespace {

// The field's number, wide enough for any field of digits; nothing for a
// text that is not a number.
std::optional<std::int64_t> field_number(std::string_view field) {
    const std::size_t start = field.find_first_not_of(' ');
    // An all-blank field is not a number.
    if (start == std::string_view::npos) return std::nullopt;
    std::string_view digits = field.substr(start);
    if (!digits.empty() && digits.front() == '+') return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Trailing characters, a lone "-" and a value beyond 64 bits all give nothing.
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

}  // namespace

std::int32_t entry_field_value(std::string_view field) {
    const std::optional<std::int64_t> n = field_number(field);
    // A number outside 32 bits gives 0, like a non-number.
    return n && *n >= INT32_MIN && *n <= INT32_MAX ? static_cast<std::int32_t>(*n) : 0;
}

bool entry_field_out_of_range(std::string_view field, std::int64_t low, std::int64_t high) {
    const std::optional<std::int64_t> n = field_number(field);
    // A text that is no number is never out of range, so OK takes a field such as "-" and the
    // answer is 0.
    return n && (*n < low || *n > high);
}

std::optional<std::int32_t> run_number_prompt(const NumberPrompt& p, std::string_view initial) {
    std::string field(static_cast<std::size_t>(p.cells), ' ');
    // An initial text longer than the field keeps only its first cells characters.
    const std::string_view shown = initial.substr(0, field.size());
    field.replace(field.size() - shown.size(), shown.size(), shown);

    Frame* f = open_modal_window(p.x1, p.y1, p.x2, p.y2);
    toolkit::begin_frame_drawing_all(f);
    draw_panel(s16(p.x1), s16(p.y1), s16(p.x2), s16(p.y2));
    graphics::SetTextJustify(graphics::kJustifyCentre, graphics::kJustifyTop);
    toolkit::draw_outlined_text(p.title_x, p.title_y, p.title);
    graphics::SetTextJustify(graphics::kJustifyLeft, graphics::kJustifyTop);
    toolkit::end_frame_drawing();
    draw_field(f, p.field_x, p.field_y, field);
    toolkit::ClickArea* ok = add_ok_button(f, p.ok_x, p.ok_y);
    while (platform::bios_key_available()) platform::bios_read_key();
    const platform::TextEntryWanted typing(platform::TextEntry::Digits);
    bool escaped = false;
    for (;;) {
        // OK is checked before keys on each pass; a refused OK gives the tone, and the loop goes
        // on.
        if (toolkit::poll_click(f) == ok) {
            if (!entry_field_out_of_range(field, p.low, p.high)) break;
            sound::Tone(4000, 1, 50);
        }
        bool changed = false;
        // Every waiting key is read in one pass, stopping at Escape; the field is redrawn at most
        // once per pass.
        while (!escaped && platform::bios_key_available()) {
            const std::uint16_t key = platform::bios_read_key();
            if (toolkit::is_escape(key)) {
                escaped = true;
            } else if (entry_field_key(field, key)) {
                changed = true;
            } else {
                sound::Tone(4000, 1, 50);
            }
        }
        if (escaped) break;
        if (changed) draw_field(f, p.field_x, p.field_y, field);
    }
    close_modal_window(f);
    // Escape answers nothing, even when the field holds a number.
    if (escaped) return std::nullopt;
    return entry_field_value(field);
}

}  // namespace zank
