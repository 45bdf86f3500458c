/*
 * Holds the single widget style record and menu style record in force, both starting as the colour
 * sets. The install functions copy a built-in set over both records, while the setters change one
 * field of the widget record in place, so any later install undoes them. widget_style and
 * menu_style hand out references to these same records for callers to read and change.
 */
#include "toolkit/widget_style.hpp"

#include "graphics/modes.hpp"

namespace toolkit {
namespace {
WidgetStyle g_style = kColourStyle;
MenuStyle g_menu_style = kColourMenuStyle;
}  // namespace

WidgetStyle& widget_style() { return g_style; }
MenuStyle& menu_style() { return g_menu_style; }

void install_colour_scheme() {
    g_style = kColourStyle;
    g_menu_style = kColourMenuStyle;
}

void install_two_colour_scheme() {
    g_style = kTwoColourStyle;
    // Runs after the two-colour set is copied in, so these two overrides stick; the shadow call
    // also sets label_shadow_fixed to 1, which the built-in set leaves at 0.
    set_outline_colour(15);
    set_label_shadow_colour(0);
    g_menu_style = kTwoColourMenuStyle;
}

void install_scheme_for_mode() {
    if (graphics::monochrome_mode()) {
        install_two_colour_scheme();
    } else {
        install_colour_scheme();
    }
}

void set_box_colour(std::uint16_t colour) { g_style.box_colour = colour; }
void set_box_border_colour(std::uint16_t colour) { g_style.box_border_colour = colour; }
void set_label_font(const graphics::FontRecord* font) { g_style.label_font = font; }
void set_label_highlight_colour(std::uint16_t colour) { g_style.label_highlight_colour = colour; }

void set_label_shadow_colour(std::uint16_t colour) {
    g_style.label_shadow_colour = colour;
    // The fixed flag makes this colour the shadow of every label until auto_label_shadow clears
    // the flag again.
    g_style.label_shadow_fixed = 1;
}

void auto_label_shadow() { g_style.label_shadow_fixed = 0; }
void set_outline_colour(std::uint16_t colour) { g_style.outline_colour = colour; }
void set_pair_colour_1(std::uint16_t colour) { g_style.pair_colour_1 = colour; }
void set_pair_colour_2(std::uint16_t colour) { g_style.pair_colour_2 = colour; }

}  // namespace toolkit
