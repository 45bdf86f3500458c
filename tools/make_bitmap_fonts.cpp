// make_bitmap_fonts: builds the seven built-in bitmap fonts as font records
// (graphics/font_*.cpp) from freely licensed Debian fonts, plus a specimen.
//
//   g++ -std=c++20 -O2 tools/make_bitmap_fonts.cpp -o /tmp/make_bitmap_fonts
//       $(pkg-config --cflags --libs freetype2 libpng)   (one command line)
//   /tmp/make_bitmap_fonts .  [PREVIEW.png [SCALE]]
//
// run from the source root.  The optional preview (FONT_ONLY=k for one font)
// is for judging glyphs up close; the committed specimen sheet
// docs/bitmap_fonts.png is drawn by tools/font_specimen through the real
// text code.
//
// Needs fonts-dejavu-core, fonts-dejavu-extra and xfonts-base (sources and
// licences: graphics/FONT_SOURCES.md).  The bitmap sources (misc-fixed, by
// FreeType's PCF reader) are used pixel for pixel; the outline sources are
// rendered to one-bit pixels with hinting, squeezed horizontally where a
// glyph would not fit the 8 columns of a row byte.  Every glyph is then
// cropped to its ink and given a proportional advance; the per-font steps
// (emboldening, slanting) follow the table below.  The symbols 28..31 are
// drawn here for each height, and tools/fonts/corrections.txt replaces single
// glyphs by hand-made ones where the rendering came out illegible.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <png.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kFirst = 28, kLast = 126;

struct FontSpec {
    const char* name;     // the record's name in the code
    const char* file;     // output file under graphics/
    int rows;             // N
    const char* source;
    int ppem;             // pixel size (a bitmap source's strike)
    int baseline;         // cell row of the lowest pixel row of a capital
    double squeeze;       // horizontal scale of an outline source
    int embolden;         // extra columns ORed to the right
    int slant;            // rows per column of slant (0: upright)
    int gap;              // blank columns after the ink
    int min_advance, max_advance;
    int digit_advance;    // 0: proportional
    int space_advance;
};

const std::array<FontSpec, 7> kFonts = {{
    {"SmallFont", "font_small.cpp", 9, "/usr/share/fonts/X11/misc/5x7.pcf.gz", 7, 5, 1.0, 0, 0, 1, 2, 6, 5, 3},
    {"StandardFont", "font_standard.cpp", 14, "/usr/share/fonts/X11/misc/7x14B.pcf.gz", 14, 10, 1.0, 0, 0, 1, 5, 9, 8, 6},
    {"HeavyFont", "font_heavy.cpp", 14, "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-BoldOblique.ttf", 13, 10,
     0.85, 1, 0, 1, 6, 9, 9, 6},
    {"TallFont", "font_tall.cpp", 24, "/usr/share/fonts/truetype/dejavu/DejaVuSerifCondensed.ttf", 23, 18, 0.55, 0, 0, 2,
     6, 9, 0, 6},
    {"CompactBoldFont", "font_compact_bold.cpp", 9, "/usr/share/fonts/X11/misc/6x9.pcf.gz", 9, 6, 1.0, 1, 0, 1, 4, 9, 8, 5},
    {"SerifFont", "font_serif.cpp", 14, "/usr/share/fonts/truetype/dejavu/DejaVuSerifCondensed.ttf", 13, 10, 0.9, 0, 0, 1,
     4, 9, 0, 5},
    {"ItalicFont", "font_italic.cpp", 14, "/usr/share/fonts/truetype/dejavu/DejaVuSerifCondensed-Italic.ttf", 13, 10, 0.9,
     0, 0, 1, 4, 9, 0, 5},
}};

// A glyph as a grid of up to 16 columns (wider intermediate results are
// squeezed or reported) and `rows` rows.
struct Glyph {
    std::vector<std::uint16_t> rows;  // bit 15 = leftmost column
    int advance = 0;
};

int ink_left(const Glyph& g) {
    std::uint16_t all = 0;
    for (auto r : g.rows) all |= r;
    if (all == 0) return -1;
    int c = 0;
    while (!(all & (0x8000 >> c))) ++c;
    return c;
}

int ink_width(const Glyph& g) {
    std::uint16_t all = 0;
    for (auto r : g.rows) all |= r;
    if (all == 0) return 0;
    int left = 0, right = 15;
    while (!(all & (0x8000 >> left))) ++left;
    while (!(all & (0x8000 >> right))) --right;
    return right - left + 1;
}

Glyph render(FT_Face face, const FontSpec& font, int ch, double squeeze) {
    Glyph g;
    g.rows.assign(static_cast<std::size_t>(font.rows), 0);
    FT_Matrix m{static_cast<FT_Fixed>(squeeze * 65536), 0, 0, 0x10000};
    FT_Set_Transform(face, &m, nullptr);
    if (FT_Load_Char(face, static_cast<FT_ULong>(ch), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME)) {
        std::cerr << font.name << ": no glyph for " << ch << "\n";
        return g;
    }
    const FT_Bitmap& bm = face->glyph->bitmap;
    int top = face->glyph->bitmap_top;
    for (unsigned j = 0; j < bm.rows; ++j) {
        int row = font.baseline - top + 1 + static_cast<int>(j);
        const unsigned char* src = bm.buffer + static_cast<std::ptrdiff_t>(j) * bm.pitch;
        for (unsigned i = 0; i < bm.width && i < 16; ++i) {
            bool on = bm.pixel_mode == FT_PIXEL_MODE_MONO ? (src[i / 8] & (0x80 >> (i % 8))) != 0 : src[i] > 127;
            if (!on) continue;
            if (row < 0 || row >= font.rows) {
                std::cerr << font.name << ": glyph " << ch << " leaves the cell at row " << row << "\n";
                continue;
            }
            g.rows[static_cast<std::size_t>(row)] |= static_cast<std::uint16_t>(0x8000 >> i);
        }
    }
    return g;
}

void embolden_and_slant(Glyph& g, const FontSpec& font) {
    for (std::size_t r = 0; r < g.rows.size(); ++r) {
        std::uint16_t v = g.rows[r];
        for (int k = 1; k <= font.embolden; ++k) v |= static_cast<std::uint16_t>(g.rows[r] >> k);
        if (font.slant > 0) {
            int shift = std::max(0, (font.rows - 1 - static_cast<int>(r)) / font.slant - 1);
            v = static_cast<std::uint16_t>(v >> shift);
        }
        g.rows[r] = v;
    }
}

// Moves the ink to start at column `left`.
void place(Glyph& g, int left) {
    int now = ink_left(g);
    if (now < 0) return;
    for (auto& r : g.rows) r = static_cast<std::uint16_t>(now > left ? r << (now - left) : r >> (left - now));
}

// The widget symbols 28..31, drawn for the font's height.
Glyph symbol(const FontSpec& font, int ch) {
    Glyph g;
    g.rows.assign(static_cast<std::size_t>(font.rows), 0);
    auto set = [&](int x, int y) {
        if (y >= 0 && y < font.rows && x >= 0 && x < 8) g.rows[static_cast<std::size_t>(y)] |= 0x8000 >> x;
    };
    int base = font.baseline;
    int big = font.rows >= 20 ? 2 : font.rows >= 14 ? 1 : 0;  // 0 small, 1 medium, 2 tall
    switch (ch) {
        case 28: {  // diamond bullet, centred on the lower-case letters
            int radius = big == 0 ? 2 : 3;
            int cy = base - (big == 2 ? 5 : big == 1 ? 3 : 2);
            int cx = 3;
            for (int dy = -radius; dy <= radius; ++dy)
                for (int dx = -(radius - std::abs(dy)); dx <= radius - std::abs(dy); ++dx) set(cx + dx, cy + dy);
            g.advance = big == 0 ? 7 : 8;
            break;
        }
        case 29: {  // small filled square in the top-left corner
            int side = big == 0 ? 3 : big == 1 ? 4 : 5;
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x) set(x, y);
            g.advance = side + 2;
            break;
        }
        case 30: {  // check mark, its foot on the baseline
            static const char* const small[] = {"......#", ".....#.", "#...#..", ".#.#...", "..#...."};
            static const char* const medium[] = {"......##", ".....##.", "##..##..", ".####...", "..##...."};
            static const char* const tall[] = {"......##", ".....##.", "....##..", "##.##...",
                                               ".####...", "..##...."};
            const char* const* pattern = big == 0 ? small : big == 1 ? medium : tall;
            int lines = big == 2 ? 6 : 5;
            for (int i = 0; i < lines; ++i)
                for (int x = 0; pattern[i][x]; ++x)
                    if (pattern[i][x] == '#') set(x, base - lines + 1 + i);
            g.advance = 9;
            break;
        }
        case 31: {  // two short dashes at mid height
            int y = base - (big == 2 ? 5 : big == 1 ? 3 : 2);
            for (int x : {0, 1, 2, 4, 5, 6}) set(x, y);
            if (big > 0)
                for (int x : {0, 1, 2, 4, 5, 6}) set(x, y + 1);
            g.advance = 8;
            break;
        }
    }
    return g;
}

// Hand corrections: "glyph FONT CODE ADVANCE", N rows of 8 '#'/'.', "end".
std::map<std::pair<std::string, int>, Glyph> read_corrections(const std::string& path) {
    std::map<std::pair<std::string, int>, Glyph> out;
    std::ifstream in(path);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string word, font;
        int code = 0, advance = 0;
        if (!(words >> word >> font >> code >> advance) || word != "glyph") {
            std::cerr << path << ":" << number << ": expected 'glyph FONT CODE ADVANCE'\n";
            std::exit(1);
        }
        Glyph g;
        g.advance = advance;
        while (std::getline(in, line)) {
            ++number;
            if (line == "end") break;
            std::uint16_t bits = 0;
            for (std::size_t i = 0; i < line.size() && i < 8; ++i)
                if (line[i] == '#') bits |= static_cast<std::uint16_t>(0x8000 >> i);
            g.rows.push_back(bits);
        }
        out[{font, code}] = g;
    }
    return out;
}

void write_png(const std::string& path, int width, int height, const std::vector<std::uint8_t>& grey) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::cerr << path << ": cannot write\n";
        std::exit(1);
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_GRAY,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(&grey[static_cast<std::size_t>(y) * static_cast<std::size_t>(width)]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::cerr << "usage: make_bitmap_fonts SOURCE_ROOT [SPECIMEN.png [SCALE]]\n";
        return 2;
    }
    std::string root = argv[1];
    auto corrections = read_corrections(root + "/tools/fonts/corrections.txt");
    FT_Library lib;
    if (FT_Init_FreeType(&lib)) return 1;
    std::vector<std::vector<Glyph>> all_fonts;
    for (const FontSpec& font : kFonts) {
        FT_Face face;
        if (FT_New_Face(lib, font.source, 0, &face)) {
            std::cerr << font.source << ": cannot open\n";
            return 1;
        }
        bool outline = (face->face_flags & FT_FACE_FLAG_SCALABLE) != 0;
        if (outline) {
            FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(font.ppem));
        } else {
            int best = 0;
            for (int s = 0; s < face->num_fixed_sizes; ++s)
                if (face->available_sizes[s].height == font.ppem) best = s;
            FT_Select_Size(face, best);
        }
        std::vector<Glyph> glyphs;
        for (int ch = kFirst; ch <= kLast; ++ch) {
            Glyph g;
            if (auto it = corrections.find({font.name, ch}); it != corrections.end()) {
                g = it->second;
                g.rows.resize(static_cast<std::size_t>(font.rows), 0);
                glyphs.push_back(g);
                continue;
            }
            if (ch < 32) {
                glyphs.push_back(symbol(font, ch));
                continue;
            }
            double squeeze = font.squeeze;
            while (true) {
                g = render(face, font, ch, squeeze);
                embolden_and_slant(g, font);
                if (ink_width(g) <= 8 || !outline || squeeze < 0.3) break;
                squeeze -= 0.05;
            }
            int ink = ink_width(g);
            if (ink > 8) std::cerr << font.name << ": glyph " << ch << " is " << ink << " columns wide\n";
            int advance = ch == ' ' ? font.space_advance : std::clamp(ink + font.gap, font.min_advance, font.max_advance);
            if (font.digit_advance && ch >= '0' && ch <= '9') advance = font.digit_advance;
            int left = std::max(0, std::min(8 - ink, (advance - font.gap - ink) / 2));
            place(g, left);
            g.advance = advance;
            glyphs.push_back(g);
        }
        FT_Done_Face(face);

        // The record: N, then per character its advance and N row bytes.
        std::vector<std::uint8_t> record{static_cast<std::uint8_t>(font.rows)};
        for (const Glyph& g : glyphs) {
            record.push_back(static_cast<std::uint8_t>(g.advance));
            for (auto r : g.rows) {
                if (r & 0x00FF) std::cerr << font.name << ": a glyph row is cut at column 8\n";
                record.push_back(static_cast<std::uint8_t>(r >> 8));
            }
        }
        std::ostringstream out;
        out << "// " << font.name << ": " << font.rows << " rows per glyph, generated by tools/make_bitmap_fonts\n"
            << "// (sources and licences: graphics/FONT_SOURCES.md).  Do not edit: change the\n"
            << "// tool or tools/fonts/corrections.txt and run it again.\n"
            << "#include \"graphics/bitmap_fonts.hpp\"\n\n#include <array>\n\nnamespace graphics {\n\nnamespace {\n\n"
            << "constexpr std::array<std::uint8_t, " << record.size() << "> kBytes = {\n    0x"
            << std::hex;
        char buf[8];
        std::snprintf(buf, sizeof buf, "%02X,", record[0]);
        out << buf + 0;
        std::size_t at = 1;
        for (int ch = kFirst; ch <= kLast; ++ch) {
            out << "\n    ";
            for (int k = 0; k <= font.rows; ++k, ++at) {
                std::snprintf(buf, sizeof buf, "0x%02X,", record[at]);
                out << (k ? " " : "") << buf;
            }
            if (ch >= 32) out << "  // '" << static_cast<char>(ch) << "'";
            else out << "  // symbol " << std::dec << ch << std::hex;
        }
        out << "\n};\n\n}  // namespace\n\nconstinit const FontRecord " << font.name << "{kBytes};\n\n}  // namespace graphics\n";
        std::ofstream file(root + "/graphics/" + font.file, std::ios::binary);
        file << out.str();
        all_fonts.push_back(glyphs);
    }

    if (argc >= 3) {
        int scale = argc == 4 ? std::atoi(argv[3]) : 1;
        // FONT_ONLY=k draws only the k-th font (for close inspection).
        const char* only = std::getenv("FONT_ONLY");
        // Each font: its 99 glyphs in three lines of 33, on their advances.
        int width = 0, height = 4;
        auto shown = [&](std::size_t f) { return only == nullptr || std::atoi(only) == static_cast<int>(f); };
        for (std::size_t f = 0; f < kFonts.size(); ++f) {
            if (!shown(f)) continue;
            for (int line = 0; line < 3; ++line) {
                int w = 4;
                for (int k = 0; k < 33; ++k) w += all_fonts[f][static_cast<std::size_t>(line * 33 + k)].advance;
                width = std::max(width, w + 4);
            }
            height += 3 * (kFonts[f].rows + 1) + 6;
        }
        std::vector<std::uint8_t> grey(static_cast<std::size_t>(width * height * scale * scale), 255);
        int y = 4;
        for (std::size_t f = 0; f < kFonts.size(); ++f) {
            if (!shown(f)) continue;
            for (int line = 0; line < 3; ++line) {
                int x = 4;
                for (int k = 0; k < 33; ++k) {
                    const Glyph& g = all_fonts[f][static_cast<std::size_t>(line * 33 + k)];
                    for (int r = 0; r < kFonts[f].rows; ++r)
                        for (int c = 0; c < 8; ++c)
                            if (g.rows[static_cast<std::size_t>(r)] & (0x8000 >> c))
                                for (int sy = 0; sy < scale; ++sy)
                                    for (int sx = 0; sx < scale; ++sx)
                                        grey[static_cast<std::size_t>(((y + r) * scale + sy) * width * scale +
                                                                      (x + c) * scale + sx)] = 0;
                    x += g.advance;
                }
                y += kFonts[f].rows + 1;
            }
            y += 6;
        }
        write_png(argv[2], width * scale, height * scale, grey);
    }
    FT_Done_FreeType(lib);
    return 0;
}
