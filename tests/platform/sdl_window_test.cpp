// The real window, when a display is there (skipped otherwise): pointer
// mapping, the keys the window keeps for itself, and quitting.
#include <gtest/gtest.h>

#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/clock.hpp"
#include "platform/display.hpp"
#include "platform/display_options.hpp"
#include "platform/host_events.hpp"
#include "platform/png_writer.hpp"
#include "platform/program_options.hpp"
#include "platform/scripted_events.hpp"

namespace {

namespace fs = std::filesystem;

// Every HostEvent delivered through record is appended here, so the test can count and inspect
// them after each pump.
std::vector<platform::HostEvent> g_events;
void record(const platform::HostEvent& e) { g_events.push_back(e); }

// sym is derived from the scancode so that both fields agree, and state matches the event type.
void push_key(SDL_Scancode sc, Uint16 mod, bool down) {
    SDL_Event ev{};
    ev.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    ev.key.keysym.scancode = sc;
    ev.key.keysym.sym = SDL_GetKeyFromScancode(sc);
    ev.key.keysym.mod = mod;
    ev.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&ev);
}

TEST(SdlWindow, MapsThePointerKeepsItsKeysAndQuits) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        GTEST_SKIP() << "no display";
    }
    // A fresh folder named with the process id, because F12 saves its screenshot into the current
    // folder and the test expects exactly one file there.
    const fs::path dir = fs::path(::testing::TempDir()) / ("zk_window_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path old = fs::current_path();
    fs::current_path(dir);

    platform::ProgramOptions options;
    options.program = "zktest";
    options.display.scale = 1;
    platform::start_display(options);
    ASSERT_EQ(platform::backend(), platform::Backend::Sdl);
    ASSERT_TRUE(platform::display_set_mode(640, 350, 4));
    // A red square at the top left on the shown page.
    for (int y = 0; y < 8; ++y) platform::display_plane(0, 2)[y * 80] = 0xFF;
    platform::display_present(true);

    // A small change later is drawn into the window's own pixels (where no
    // renderer draws them) exactly as a whole new picture would be.
    SDL_Window* window = nullptr;
    // No window handle is exposed, so window IDs 1 to 255 are tried until one names a window.
    for (Uint32 id = 1; id < 256 && window == nullptr; ++id) window = SDL_GetWindowFromID(id);
    ASSERT_NE(window, nullptr);
    // The pixel comparison runs only for a window drawn through its surface at 4 bytes per pixel;
    // otherwise the block is skipped.
    if (SDL_GetRenderer(window) == nullptr && SDL_GetWindowSurface(window) != nullptr &&
        SDL_GetWindowSurface(window)->format->BytesPerPixel == 4) {
        auto window_pixels = [&] {
            SDL_Surface* s = SDL_GetWindowSurface(window);
            std::vector<Uint32> px;
            for (int y = 0; s != nullptr && y < s->h; ++y) {
                const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
                px.insert(px.end(), row, row + s->w);
            }
            return px;
        };
        // Byte 40 covers x 320 to 327, and 0x3C sets its middle four bits, x 322 to 325; window
        // row 240 maps to picture row 240 * 350 / 480 = 175, inside rows 170 to 179, so window x
        // 324 is blue and x 300 is not.
        for (int y = 170; y < 180; ++y) platform::display_plane(0, 0)[y * 80 + 40] = 0x3C;  // blue, mid-screen
        SDL_Delay(20);
        // Without true only the change is drawn; the whole redraw that follows must give an
        // identical window.
        platform::display_present();
        const std::vector<Uint32> changed = window_pixels();
        platform::display_present(true);
        const std::vector<Uint32> whole = window_pixels();
        ASSERT_EQ(whole.size(), 640u * 480u);
        EXPECT_TRUE(changed == whole) << "the window after a small change differs from it drawn whole";
        SDL_Surface* s = SDL_GetWindowSurface(window);
        Uint8 r = 0, gr = 0, b = 0;
        SDL_GetRGB(whole[240 * 640 + 324], s->format, &r, &gr, &b);
        EXPECT_EQ(b, 0xAA);
        SDL_GetRGB(whole[240 * 640 + 300], s->format, &r, &gr, &b);
        EXPECT_EQ(b, 0);
    }
    platform::set_host_event_sink(record);
    g_events.clear();
    // This pump drains whatever is already queued, so only the events pushed below are counted.
    platform::pump_host_events();
    g_events.clear();

    // The 4:3 window at scale 1 is 640 x 480: its centre is pixel (320, 175).
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 320;
    motion.motion.y = 240;
    SDL_PushEvent(&motion);
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_RIGHT;
    // The corner 639, 479 maps to 639, 479 * 350 / 480 = 349.27, which gives 349, the last picture
    // row.
    click.button.x = 639;
    click.button.y = 479;
    SDL_PushEvent(&click);
    push_key(SDL_SCANCODE_A, KMOD_LSHIFT, true);
    push_key(SDL_SCANCODE_F12, KMOD_NONE, true);
    push_key(SDL_SCANCODE_F12, KMOD_NONE, false);
    push_key(SDL_SCANCODE_RETURN, KMOD_LALT, true);
    push_key(SDL_SCANCODE_RETURN, KMOD_LALT, false);
    platform::pump_host_events();

    // F12 and Alt+Return, pressed and released, are kept by the window, so only the motion, the
    // click and the A press arrive.
    ASSERT_EQ(g_events.size(), 3u);
    EXPECT_EQ(g_events[0].type, platform::HostEventType::MouseMove);
    EXPECT_EQ(g_events[0].x, 320);
    EXPECT_EQ(g_events[0].y, 175);
    EXPECT_EQ(g_events[1].type, platform::HostEventType::ButtonDown);
    EXPECT_EQ(g_events[1].button, 1);
    EXPECT_EQ(g_events[1].x, 639);
    EXPECT_EQ(g_events[1].y, 349);
    EXPECT_EQ(g_events[2].type, platform::HostEventType::KeyDown);
    EXPECT_EQ(g_events[2].scancode, SDL_SCANCODE_A);
    EXPECT_EQ(g_events[2].mods & platform::kModShiftLeft, platform::kModShiftLeft);

    // F12 wrote one screenshot of the exact pixels.
    std::vector<fs::path> shots;
    for (const auto& e : fs::directory_iterator(dir)) shots.push_back(e.path());
    ASSERT_EQ(shots.size(), 1u);
    platform::RgbImage img;
    ASSERT_TRUE(platform::read_png_rgb(shots[0].string(), img));
    EXPECT_EQ(img.width, 640);
    EXPECT_EQ(img.height, 350);
    // Pixel 0 lies in the red block; pixel 8 is the first pixel past its right edge and is black.
    EXPECT_EQ(img.pixels[0], 0xAA0000u);
    EXPECT_EQ(img.pixels[8], 0u);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // The flag is cleared first, so a true result afterwards can only come from this SDL_QUIT.
    platform::set_quit_requested(false);
    platform::pump_host_events();
    EXPECT_TRUE(platform::quit_requested());
    // (The fullscreen switch may add pointer moves before it.)
    EXPECT_TRUE(std::any_of(g_events.begin(), g_events.end(),
                            [](const platform::HostEvent& e) { return e.type == platform::HostEventType::Quit; }));

    // Each global the test changed is put back for later tests: sink, quit flag, text display,
    // headless backend, default options, and then the folder.
    platform::set_host_event_sink(nullptr);
    platform::set_quit_requested(false);
    platform::display_restore_text();
    platform::set_backend(platform::Backend::Headless);
    platform::set_display_options(platform::DisplayOptions{});
    fs::current_path(old);
    fs::remove_all(dir);
}

}  // namespace
