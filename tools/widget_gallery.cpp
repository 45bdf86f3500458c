// widget_gallery: draws the ready-made widgets on one screen, headless, in
// colour and on the monochrome screen with the two-colour scheme, and writes
// each screen as a PNG of its exact pixels.
//
//   widget_gallery OUTPUT_DIR
//
// widgets_colour.png      640 x 350, the colour scheme
// widgets_monochrome.png  720 x 348, the two-colour scheme
#include <cstdio>
#include <string>

#include "graphics/bitmap_font.hpp"
#include "graphics/bitmap_fonts.hpp"
#include "graphics/graph.hpp"
#include "graphics/modes.hpp"
#include "graphics/stroked_font.hpp"
#include "graphics/text_settings.hpp"
#include "graphics/trip_font.hpp"
#include "platform/display.hpp"
#include "toolkit/buttons_data.hpp"
#include "toolkit/frames.hpp"
#include "toolkit/input.hpp"
#include "toolkit/start.hpp"
#include "toolkit/widgets.hpp"
#include "vmem/virtual_memory.hpp"

namespace {

using toolkit::Frame;

void set_up_colour_screen() {
    graphics::RegisterStrokedFont(graphics::trip_font_image());
    graphics::SelectEgaMode();
}

void centre_text() { graphics::SetTextJustify(graphics::kJustifyCentre, graphics::kJustifyTop); }
void left_text() { graphics::SetTextJustify(graphics::kJustifyLeft, graphics::kJustifyTop); }

// One screen of widgets; every frame is closed again before the next mode.
bool draw_gallery(const std::string& path) {
    toolkit::install_scheme_for_mode();
    toolkit::select_standard_font();
    graphics::SetTextStyle(0, 0, 1);
    left_text();
    toolkit::paint_screen_background();

    // A title box as the tile game opens it: embossed stroked labels.
    Frame* title = toolkit::frame_open(20, 20, 300, 160);
    toolkit::draw_box(20, 20, 300, 160);
    graphics::SetTextStyle(1, 0, 5);
    centre_text();
    toolkit::draw_label(160, 25, 4, "KESTRIN");
    graphics::SetTextStyle(1, 0, 3);
    toolkit::draw_label(160, 75, 2, "Widgets");
    graphics::SetTextStyle(0, 0, 1);
    toolkit::draw_outlined_text(160, 112, "Outlined text 0123");
    left_text();
    toolkit::add_label_button(title, 245, 135, "OK", &toolkit::none_procedure);

    // Panel of buttons.
    Frame* panel = toolkit::frame_open(320, 20, 620, 200);
    toolkit::draw_box(320, 20, 620, 200);
    toolkit::draw_two_colour_text(335, 30, "Two-colour text");
    toolkit::draw_label(335, 50, 0, "Embossed bitmap label");
    toolkit::add_label_button(panel, 335, 75, "OK", &toolkit::none_procedure);
    toolkit::add_label_button(panel, 385, 75, "NO", &toolkit::none_procedure);
    toolkit::add_image_button(panel, 435, 75, toolkit::pictures::button_cancel, &toolkit::none_procedure);
    toolkit::add_image_button(panel, 485, 75, toolkit::pictures::arrow_left, &toolkit::none_procedure);
    toolkit::add_image_button(panel, 520, 75, toolkit::pictures::arrow_right, &toolkit::none_procedure);
    toolkit::add_text_button(panel, 335, 100, 120, "PROGRAM INFO", &toolkit::none_procedure);
    toolkit::add_text_button(panel, 335, 120, 120, "PRINT", &toolkit::none_procedure);
    toolkit::add_text_button(panel, 470, 100, 60, "SORT", &toolkit::none_procedure);
    toolkit::add_text_button(panel, 470, 120, 6, "", &toolkit::none_procedure);
    toolkit::add_text_button(panel, 490, 120, 30, "F1", &toolkit::none_procedure);

    // A pop-up opened from the PRINT button over a covered part of the
    // panel, with its close button.
    Frame* popup = toolkit::frame_open(360, 150, 600, 240);
    toolkit::draw_box(360, 150, 600, 240);
    centre_text();
    toolkit::draw_outlined_text(480, 160, "A pop-up window");
    left_text();
    toolkit::add_label_button(popup, 550, 215, "OK", &toolkit::none_procedure);
    // A button drawn into the panel while the pop-up covers part of it.
    toolkit::add_text_button(panel, 335, 170, 270, "DRAWN UNDER THE POP-UP", &toolkit::none_procedure);

    // Labels in colours 4 and 12 (derived shadows), in the small font.
    Frame* labels = toolkit::frame_open(20, 180, 300, 330);
    toolkit::draw_box(20, 180, 300, 330);
    toolkit::set_label_font(&graphics::SmallFont);
    for (int c = 0; c < 16; ++c) {
        toolkit::draw_label(static_cast<std::int16_t>(35 + (c % 4) * 65), static_cast<std::int16_t>(195 + (c / 4) * 30),
                            static_cast<std::uint16_t>(c), ("Colour " + std::to_string(c)).c_str());
    }
    toolkit::set_label_font(nullptr);

    const bool ok = platform::display_write_png(path);
    toolkit::frame_close(popup);
    toolkit::frame_close(labels);
    toolkit::frame_close(panel);
    toolkit::frame_close(title);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: widget_gallery OUTPUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    vmem::virtual_memory_start();
    toolkit::toolkit_start(&set_up_colour_screen, 20480);
    bool ok = draw_gallery(dir + "/widgets_colour.png");
    graphics::SelectHerculesMode();
    toolkit::set_pointer_limits(0, 0, graphics::GetMaxX(), graphics::GetMaxY());
    ok = draw_gallery(dir + "/widgets_monochrome.png") && ok;
    if (!ok) std::fprintf(stderr, "widget_gallery: could not write to %s\n", dir.c_str());
    return ok ? 0 : 1;
}
