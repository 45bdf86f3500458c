// The widgets' style settings: one global record that the panels, labels,
// the screen background, the buttons and the zoom animations read, with the
// two built-in sets (colour, and the two-colour set of the monochrome
// screens), and the menu style block that the menus read, in the same two
// versions.
#pragma once

#include <array>
#include <cstdint>

#include "graphics/font_record.hpp"

namespace toolkit {

using FillPattern = std::array<std::uint8_t, 8>;

// A 50 % checker, the screen's and the panels' pattern.
inline constexpr FillPattern kCheckerPattern = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};

struct WidgetStyle {
    std::uint16_t screen_colour = 15;
    std::uint16_t screen_border_colour = 15;
    FillPattern screen_pattern = kCheckerPattern;
    std::uint8_t screen_border = 1;
    std::uint8_t screen_uses_pattern = 1;
    std::uint16_t screen_fill_style = 1;
    std::uint16_t box_colour = 15;
    std::uint16_t box_border_colour = 0;
    std::uint8_t box_uses_pattern = 0;
    std::uint16_t box_fill_style = 1;
    const graphics::FontRecord* label_font = nullptr;  // null: the current text style
    std::uint8_t label_shadow_fixed = 0;
    std::uint16_t label_shadow_colour = 15;
    std::uint16_t label_highlight_colour = 0;
    std::uint16_t outline_colour = 0;
    std::uint16_t outline_shadow_colour = 7;
    std::uint16_t outline_text_colour = 15;
    std::uint16_t pair_colour_1 = 15;
    std::uint16_t pair_colour_2 = 0;
    std::uint16_t effect_delay = 18;  // milliseconds per step of the zoom animations

    friend bool operator==(const WidgetStyle&, const WidgetStyle&) = default;
};

// The built-in sets.  The two-colour set differs only in the outlined
// text's shadow (15) and text (0) and in a slower animation (25 ms).
inline constexpr WidgetStyle kColourStyle{};
inline constexpr WidgetStyle kTwoColourStyle = [] {
    WidgetStyle s;
    s.outline_shadow_colour = 15;
    s.outline_text_colour = 0;
    s.effect_delay = 25;
    return s;
}();

// The settings in force (the colour set at start).
WidgetStyle& widget_style();

// The menus' look: the bar and its pull-downs.
struct MenuStyle {
    std::uint16_t first_title_x = 16;       // x of the first bar title
    std::uint16_t fill_colour = 15;         // bar and pull-downs
    std::uint16_t title_colour = 0;         // bar title text
    std::uint16_t bar_outline_colour = 15;
    std::uint8_t draw_bar_outline = 1;
    std::uint16_t fill_style = 1;
    std::uint8_t embossed = 0;              // titles and entries drawn with draw_label
    std::uint16_t disabled_colour = 7;
    std::uint16_t enabled_colour = 0;
    std::uint16_t line_colour = 0;          // line under the bar, pull-down outline
    std::uint8_t hide_before_run = 1;       // hide the pull-down before running an entry

    friend bool operator==(const MenuStyle&, const MenuStyle&) = default;
};

inline constexpr MenuStyle kColourMenuStyle{};
inline constexpr MenuStyle kTwoColourMenuStyle = [] {
    MenuStyle s;
    s.bar_outline_colour = 0;
    s.disabled_colour = 0;
    return s;
}();

MenuStyle& menu_style();

// The whole colour scheme: the colour sets of both records.
void install_colour_scheme();
// The black-and-white scheme of the monochrome screens: the two-colour
// widget set, then outlines in 15 and a fixed label shadow in 0, and the
// two-colour menu block.
void install_two_colour_scheme();
// The scheme that fits the mode in force (two-colour on modes 2 and 128).
void install_scheme_for_mode();

// --- setters ------------------------------------------------------------------

void set_box_colour(std::uint16_t colour);
void set_box_border_colour(std::uint16_t colour);
void set_label_font(const graphics::FontRecord* font);
void set_label_highlight_colour(std::uint16_t colour);
// Sets the colour and makes it the shadow of every label.
void set_label_shadow_colour(std::uint16_t colour);
// Back to the shadow derived from each label's colour.
void auto_label_shadow();
void set_outline_colour(std::uint16_t colour);
void set_pair_colour_1(std::uint16_t colour);
void set_pair_colour_2(std::uint16_t colour);

}  // namespace toolkit
