/*
 * Keeps a table of stroked (CHR) fonts, registers them from memory or from files found on disk,
 * records the text style and its scale, and measures and draws text with them. Fonts named TRIP,
 * LITT, SANS or GOTH take slots 1 to 4; any other name takes the next slot from 5 on. SetTextStyle
 * loads a fixed font's file on first use. OutText and the size functions fall back to the bitmap
 * font when the chosen number has no registered font. All state lives in one function-local static
 * that reset_stroked_fonts replaces.
 */
#include "graphics/stroked_font.hpp"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <string>

#include "graphics/bitmap_font.hpp"
#include "graphics/graph.hpp"
#include "graphics/modes.hpp"
#include "graphics/text_settings.hpp"

namespace graphics {

namespace {

struct Slot {
    bool used = false;
    ChrFont font;
    // Null for an image registered from memory, whose bytes the slot does not own.
    std::unique_ptr<std::uint8_t[]> owned;  // the block of a font read from disk
};

struct StrokedState {
    std::array<Slot, kStrokedFontSlots> slots;
    // Each registration under a name outside the four fixed ones takes a new number, even when the
    // name repeats.
    int next_other = 5;
    TextScale scale;
};

StrokedState& state() {
    static StrokedState s;
    return s;
}

struct Ratio {
    std::uint16_t mult, div;
};
// Indexed by size - 1: size 4 keeps glyphs as they are (1/1), size 1 scales by 77/128 and size 10
// by 4/1.
constexpr std::array<Ratio, 10> kSizeTable = {{
    {77, 128}, {43, 64}, {3, 4}, {1, 1}, {43, 32}, {107, 64}, {2, 1}, {5, 2}, {3, 1}, {4, 1},
}};

constexpr std::array<std::string_view, 4> kFixedNames = {"TRIP", "LITT", "SANS", "GOTH"};
constexpr std::array<const char*, 4> kFixedFiles = {"TRIP.CHR", "LITT.CHR", "SANS.CHR", "GOTH.CHR"};

std::int16_t fail(std::int16_t code) {
    set_graph_error(code);
    return code;
}

// A font with a fixed name replaces whatever its slot held before.
std::int16_t register_image(std::span<const std::uint8_t> image, std::unique_ptr<std::uint8_t[]> owned) {
    set_graph_error(0);
    ChrFont font;
    if (parse_chr_font(image, font) != 0) return fail(kErrorNotAFont);
    int number = 0;
    std::string_view name(font.name.data(), font.name.size());
    for (std::size_t k = 0; k < kFixedNames.size(); ++k)
        if (name == kFixedNames[k]) number = static_cast<int>(k) + 1;
    if (number == 0) {
        number = state().next_other;
        // When every slot from 5 on is taken, this fails without advancing the counter.
        if (number > kStrokedFontSlots) return fail(kErrorTooManyFonts);
        ++state().next_other;
    }
    Slot& slot = state().slots[static_cast<std::size_t>(number - 1)];
    slot.used = true;
    slot.font = font;
    // Assigning the unique_ptr frees the block the slot owned before.
    slot.owned = std::move(owned);
    return static_cast<std::int16_t>(number);
}

// The file in `dir` under its own name, or else under its name in lower
// case (font files copied from DOS disks keep their upper-case names, but
// unpacked ones are often lower case).
std::filesystem::path in_directory(const std::filesystem::path& dir, const std::filesystem::path& name) {
    std::error_code ec;
    std::filesystem::path candidate = dir / name;
    // The error_code overload makes a missing or unreadable path report false instead of throwing.
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    std::string lower = name.string();
    for (char& ch : lower)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    candidate = dir / lower;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    return {};
}

// Looks in the current directory, then in each directory of PATH.
std::filesystem::path find_font_file(std::string_view file_name) {
    std::filesystem::path name{std::string(file_name)};
    // A name that includes a directory is looked up only there, never along PATH.
    if (name.has_parent_path()) return in_directory({}, name);
    if (auto here = in_directory(".", name); !here.empty()) return here;
    const char* path = std::getenv("PATH");
    if (path == nullptr) return {};
    std::string_view rest(path);
    while (true) {
        // PATH entries are separated by colons; empty entries are skipped.
        std::size_t colon = rest.find(':');
        std::string_view dir = rest.substr(0, colon);
        if (!dir.empty())
            if (auto found = in_directory(std::string(dir), name); !found.empty()) return found;
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
    }
    return {};
}

// A font image larger than this is not a font (the format's offsets are
// 16-bit, so real ones stay far below).
constexpr std::uintmax_t kMaxFontFile = 1u << 20;

}  // namespace

std::int16_t RegisterStrokedFont(std::span<const std::uint8_t> image) { return register_image(image, nullptr); }

std::int16_t LoadStrokedFont(std::string_view file_name) {
    set_graph_error(0);
    std::filesystem::path path = find_font_file(file_name);
    if (path.empty()) {
        set_graph_error(kErrorFontNotFound);
        return 0;
    }
    std::error_code ec;
    std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        set_graph_error(kErrorFontRead);
        return 0;
    }
    // The size check comes first, so an oversized file is refused before any allocation.
    if (size > kMaxFontFile) {
        set_graph_error(kErrorFontNoMemory);
        return 0;
    }
    // A zero-size file still gets a 1-byte block, so a null pointer can only mean the allocation
    // failed.
    std::unique_ptr<std::uint8_t[]> block(new (std::nothrow) std::uint8_t[size == 0 ? 1 : size]);
    if (!block) {
        set_graph_error(kErrorFontNoMemory);
        return 0;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in || !in.read(reinterpret_cast<char*>(block.get()), static_cast<std::streamsize>(size))) {
        set_graph_error(kErrorFontRead);
        return 0;
    }
    std::span<const std::uint8_t> image(block.get(), static_cast<std::size_t>(size));
    std::int16_t number = register_image(image, std::move(block));
    // Slot numbers are positive, so a negative result can only be a failure code from
    // register_image; graph_error keeps it and 0 is returned.
    return number < 0 ? 0 : number;
}

void SetTextStyle(std::uint16_t font, std::uint16_t direction, std::uint16_t size) {
    set_graph_error(0);
    // Numbers 0 to kStrokedFontSlots are accepted; 0 selects the bitmap font.
    if (font > kStrokedFontSlots) {
        set_graph_error(kErrorFontNumber);
        return;
    }
    TextSettings& settings = text_settings();
    settings.font = font;
    settings.direction = direction;
    // Sizes above 10 clamp to 10, and size 0 keeps the previous scale.
    if (size > 10) size = 10;
    settings.size = size;
    if (size != 0) {
        TextScale& scale = state().scale;
        // Both axes get the same ratio: size 7 doubles every stroke length.
        scale.mult_x = scale.mult_y = kSizeTable[size - 1u].mult;
        scale.div_x = scale.div_y = kSizeTable[size - 1u].div;
    }
    // Only fonts 1 to 4 load on demand; the chosen number becomes the slot that LoadStrokedFont
    // returns, or 0 when loading fails.
    if (font == 0 || state().slots[font - 1u].used) return;
    if (font <= kFixedFiles.size()) {
        settings.font = static_cast<std::uint16_t>(LoadStrokedFont(kFixedFiles[font - 1u]));
    } else {
        set_graph_error(kErrorFontNumber);
        settings.font = 0;
    }
}

const ChrFont* stroked_font(int number) {
    if (number < 1 || number > kStrokedFontSlots) return nullptr;
    const Slot& slot = state().slots[static_cast<std::size_t>(number - 1)];
    return slot.used ? &slot.font : nullptr;
}

TextScale text_scale() { return state().scale; }

// Replacing the state frees every block that was read from disk.
void reset_stroked_fonts() { state() = StrokedState{}; }

std::int16_t StrokedTextWidth(std::string_view s) {
    const ChrFont* font = stroked_font(text_settings().font);
    if (font == nullptr) return static_cast<std::int16_t>(TextWidth(s));
    const TextScale& scale = state().scale;
    std::uint32_t width = 0;
    // Each character's width is scaled and truncated on its own: two widths of 5 at 3/4 give 3 + 3
    // = 6, not 30 / 4 = 7.
    for (char ch : s)
        width += static_cast<std::uint32_t>(chr_char_width(*font, static_cast<std::uint8_t>(ch))) * scale.mult_x /
                 scale.div_x;
    return static_cast<std::int16_t>(width);
}

std::int16_t StrokedTextHeight(std::string_view) {
    const ChrFont* font = stroked_font(text_settings().font);
    if (font == nullptr) return static_cast<std::int16_t>(FontHeight());
    const TextScale& scale = state().scale;
    // The height is the font's top minus its bottom, scaled by mult_y / div_y.
    return static_cast<std::int16_t>(static_cast<int>(scale.mult_y) * (font->top - font->bottom) / scale.div_y);
}

void OutText(std::int16_t x, std::int16_t y, std::string_view s) {
    const TextSettings& settings = text_settings();
    const ChrFont* font = stroked_font(settings.font);
    if (font == nullptr) {
        OutTextBitmap(x, y, s);
        return;
    }
    // Centred text starts half its width left of x, right-justified text its full width left.
    if (settings.horizontal == kJustifyCentre) x = static_cast<std::int16_t>(x - StrokedTextWidth(s) / 2);
    if (settings.horizontal == kJustifyRight) x = static_cast<std::int16_t>(x - StrokedTextWidth(s));
    int height = StrokedTextHeight(s);
    // Height 7 moves y down by (7 + 1) / 2 = 4.
    if (settings.vertical == 1)  // half the height, rounded away from zero
        y = static_cast<std::int16_t>(y + (height >= 0 ? (height + 1) / 2 : -((1 - height) / 2)));
    // Strokes are drawn upward from y, since py subtracts dy, so top alignment moves the start
    // down by the full height.
    if (settings.vertical == kJustifyTop) y = static_cast<std::int16_t>(y + height);
    MoveTo(x, y);
    const TextScale& scale = state().scale;
    // A 16.16 fixed-point factor: 1/1 gives 65536, 77/128 gives 39424.
    std::int32_t fx = static_cast<std::int32_t>((static_cast<std::uint32_t>(scale.mult_x) << 16) / scale.div_x);
    std::int32_t fy = static_cast<std::int32_t>((static_cast<std::uint32_t>(scale.mult_y) << 16) / scale.div_y);
    for (char ch : s) {
        // Each character's strokes are offsets from where the previous character's strokes left
        // the pen.
        int ox = GetX(), oy = GetY();
        chr_for_each_stroke(*font, static_cast<std::uint8_t>(ch), [&](const StrokeCommand& cmd) {
            // The upper 16 bits of the 32-bit product: floor division.
            auto px = static_cast<std::int16_t>(ox + ((cmd.dx * fx) >> 16));
            // The shift floors negative products: dx = -1 at factor 39424 gives -39424 >> 16 = -1;
            // dy is subtracted, so a positive dy moves up the screen.
            auto py = static_cast<std::int16_t>(oy - ((cmd.dy * fy) >> 16));
            if (cmd.draw)
                LineTo(px, py);
            else
                MoveTo(px, py);
        });
    }
}

}  // namespace graphics
