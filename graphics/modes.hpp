// Display adapters and graphics modes: detection, the selection policy, the
// mode switch, the screen size, the two display pages, and the one fatal
// exit path of the whole system.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace graphics {

// Adapter codes and display codes of the identification record.
inline constexpr std::uint8_t kAdapterMda = 1, kAdapterCga = 2, kAdapterEga = 3, kAdapterMcga = 4,
                              kAdapterVga = 5, kAdapterHercules = 0x80, kAdapterHerculesPlus = 0x81,
                              kAdapterInColor = 0x82;

struct AdapterInfo {
    std::uint8_t adapter = 0;         // active adapter (0 = none)
    std::uint8_t display = 0;
    std::uint8_t second_adapter = 0;  // 0 = none
    std::uint8_t second_display = 0;
};

// Active mode codes; negative before a mode is set.
inline constexpr std::int16_t kModeNone = -128;
inline constexpr std::int16_t kModeCga = 2, kModeEga = 3, kModeVga = 5, kModeHercules = 128;

void DetectAdapter(AdapterInfo& info);
void AllowAdapter(std::int16_t code, bool allowed);
bool adapter_allowed(std::int16_t code);

// Driver numbers of SetGraphicMode (0 detects the adapter first).
inline constexpr std::int16_t kDriverDetect = 0, kDriverCga = 1, kDriverMcga = 2, kDriverEga = 3,
                              kDriverHercules = 7, kDriverVga = 9;
// Graphics modes of SetGraphicMode.
inline constexpr std::int16_t kModeHercules720 = 0, kModeEga640 = 1, kModeVga640 = 2, kModeSvga800 = 3,
                              kModeCga640 = 4;

// Switches to graphics mode 0 (Hercules 720 x 348), 1 (EGA 640 x 350),
// 2 (VGA 640 x 480), 3 (800 x 600) or 4 (CGA 640 x 200).  Driver 0 detects
// the adapter first.  Other modes end the program with "Mode not
// supported"; a switch that fails ends it with "SetGraphicMode Error".
void SetGraphicMode(std::int16_t driver, std::int16_t mode);

void SelectEgaMode();
void SelectVgaMode();
void SelectHerculesMode();
void SelectCgaMode();
// Detects the adapter and selects the best allowed mode for it; when none
// fits, prints the monitor message and ends with exit code 99.
void AutoSelectMode();
// The selection AutoSelectMode makes for an adapter under the allowed flags.
enum class ModeChoice : std::uint8_t { None, Ega, Vga, Hercules, Cga };
ModeChoice auto_mode_choice(const AdapterInfo& info);

std::int16_t GetMaxX();
std::int16_t GetMaxY();
std::int16_t active_mode_code();
// True for the monochrome modes (codes 2 and 128).
bool monochrome_mode();
std::int16_t bytes_per_line();
// Last error of the graphics layer (0 = none).
std::int16_t graph_error();
void set_graph_error(std::int16_t code);
std::int16_t current_driver();
std::int16_t current_graphics_mode();

void SetActivePage(std::int16_t page);
void SetVisualPage(std::int16_t page);
std::int16_t GetVisualPage();
std::int16_t GetActivePage();
void ToggleActivePage();
void ToggleVisualPage();

// The start-up choice of both programs: forbids the CGA and VGA modes,
// honours "/EGA" and "/HGC" among the parameters (upper-cased, compared
// whole, first match wins), else selects automatically.
void select_mode_from_command_line(std::span<const std::string_view> parameters);
void select_mode_from_command_line(const std::vector<std::string>& parameters);

// The one fatal exit: stores the message, ends the program with exit code 1;
// the exit hook restores the text screen and then prints the message.
[[noreturn]] void FatalGraphicsError(std::string_view message);
const std::string& pending_fatal_message();

// Installs (once) the exit hook that restores the text screen and prints
// the pending message on its own line.
void install_exit_hook();
// Back to text mode if a graphics mode is on.
void restore_text_mode();

// Tests: everything back to the state at program start.
void reset_modes_for_tests();

}  // namespace graphics
