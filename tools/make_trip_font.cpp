// make_trip_font: builds the TRIP stroked-font image (CHR format) from the
// Hershey triplex roman strokes and writes it as C++ data.
//
//   g++ -std=c++20 -O2 tools/make_trip_font.cpp -o /tmp/make_trip_font
//   /tmp/make_trip_font /usr/share/hershey-fonts/rowmant.jhf graphics/trip_font_data.cpp
//
// Source: rowmant.jhf of Debian's hershey-fonts-data (licence and the
// required acknowledgement: graphics/FONT_SOURCES.md).  The file holds the
// glyphs of characters 32..127 in order, one per line: a 5-column glyph
// number, a 3-column count of coordinate pairs, then the pairs; each
// coordinate is a letter whose distance from 'R' is the value, " R" lifts the
// pen, and the first pair is the glyph's left and right edge.  In the triplex
// design the capitals reach from y = -12 to the baseline at y = 9 (21 units)
// and descenders end at y = 16 (7 below), which is what TRIP promises.
//
// Image layout written here (all 16-bit values low byte first):
//   descriptive text, ended by 1Ah
//   H+0: D, the offset of the font data from the start of the image
//   H+2: "TRIP"
//   D+0: '+', D+1: n, D+4: first character, D+5: offset of the stroke lists
//   from D, D+8: top of capitals (21), D+10: bottom of descenders (-7)
//   D+16: n stroke-list offsets, then n advance widths, then the lists.
// A stroke list is 2-byte commands: x in bits 0-6 of byte 0, y (upwards) in
// bits 0-6 of byte 1, negative values as value + 128; both bit 7s set draws a
// line to the point, only byte 0's bit 7 moves there, neither ends the list.
// Each list ends with a move to (advance width, 0).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kBaseline = 9;
constexpr int kFirstChar = 32;
constexpr int kLastChar = 126;

struct Glyph {
    int width = 0;
    std::vector<std::uint8_t> strokes;
};

std::uint8_t coord(int v) {
    if (v < -63 || v > 64) {
        std::cerr << "coordinate " << v << " does not fit\n";
        std::exit(1);
    }
    return static_cast<std::uint8_t>(v < 0 ? v + 128 : v);
}

void command(std::vector<std::uint8_t>& out, int x, int y, bool draw) {
    out.push_back(static_cast<std::uint8_t>(coord(x) | 0x80));
    out.push_back(static_cast<std::uint8_t>(coord(y) | (draw ? 0x80 : 0)));
}

Glyph convert(const std::string& pairs) {
    Glyph g;
    int left = pairs[0] - 'R', right = pairs[1] - 'R';
    if (right <= left) {
        // The source's J has no width (both edges at -8): take the strokes'
        // extent with two units of side bearing on each side.
        int lo = 100, hi = -100;
        for (std::size_t i = 2; i + 1 < pairs.size(); i += 2) {
            if (pairs[i] == ' ' && pairs[i + 1] == 'R') continue;
            lo = std::min(lo, pairs[i] - 'R');
            hi = std::max(hi, pairs[i] - 'R');
        }
        left = lo - 2;
        right = hi + 2;
    }
    g.width = right - left;
    bool pen_up = true;
    for (std::size_t i = 2; i + 1 < pairs.size(); i += 2) {
        if (pairs[i] == ' ' && pairs[i + 1] == 'R') {
            pen_up = true;
            continue;
        }
        int x = pairs[i] - 'R' - left;
        int y = kBaseline - (pairs[i + 1] - 'R');
        command(g.strokes, x, y, !pen_up);
        pen_up = false;
    }
    command(g.strokes, g.width, 0, false);
    g.strokes.push_back(0);
    g.strokes.push_back(0);
    return g;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_trip_font rowmant.jhf OUTPUT.cpp\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << argv[1] << ": cannot open\n";
        return 1;
    }
    // Glyph records may be wrapped over several lines; join by the counts.
    std::string all, line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        all += line;
        all += '\n';
    }
    std::vector<Glyph> glyphs;
    std::size_t pos = 0;
    while (pos < all.size() && glyphs.size() < kLastChar - kFirstChar + 1) {
        if (all[pos] == '\n') {
            ++pos;
            continue;
        }
        int count = std::stoi(all.substr(pos + 5, 3));
        pos += 8;
        std::string pairs;
        while (static_cast<int>(pairs.size()) < 2 * count && pos < all.size()) {
            if (all[pos] != '\n') pairs += all[pos];
            ++pos;
        }
        if (pairs.size() < 2) {
            std::cerr << "glyph " << glyphs.size() << " has no edges\n";
            return 1;
        }
        glyphs.push_back(convert(pairs));
    }
    if (glyphs.size() != kLastChar - kFirstChar + 1) {
        std::cerr << "expected " << kLastChar - kFirstChar + 1 << " glyphs, found " << glyphs.size() << "\n";
        return 1;
    }

    std::vector<std::uint8_t> image;
    auto put16 = [&](std::size_t at, int v) {
        image[at] = static_cast<std::uint8_t>(v & 0xFF);
        image[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
    };
    std::string text = "TRIP stroked font, Hershey triplex roman strokes\r\n";
    image.assign(text.begin(), text.end());
    image.push_back(0x1A);
    std::size_t header = image.size();
    image.resize(header + 6);
    std::size_t data = (image.size() + 15) / 16 * 16;
    put16(header, static_cast<int>(data));
    image[header + 2] = 'T';
    image[header + 3] = 'R';
    image[header + 4] = 'I';
    image[header + 5] = 'P';
    int n = static_cast<int>(glyphs.size());
    image.resize(data + 16 + 3 * static_cast<std::size_t>(n), 0);
    image[data] = '+';
    put16(data + 1, n);
    image[data + 4] = kFirstChar;
    put16(data + 5, 16 + 3 * n);
    image[data + 8] = 21;
    image[data + 10] = static_cast<std::uint8_t>(-7 + 256);
    std::size_t strokes_at = image.size();
    for (int i = 0; i < n; ++i) {
        put16(data + 16 + 2 * static_cast<std::size_t>(i), static_cast<int>(image.size() - strokes_at));
        image[data + 16 + 2 * static_cast<std::size_t>(n) + static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(glyphs[static_cast<std::size_t>(i)].width);
        image.insert(image.end(), glyphs[static_cast<std::size_t>(i)].strokes.begin(),
                     glyphs[static_cast<std::size_t>(i)].strokes.end());
    }
    if (image.size() - strokes_at > 0xFFFF) {
        std::cerr << "stroke lists exceed 64 KB\n";
        return 1;
    }

    std::ostringstream out;
    out << "// The built-in TRIP stroked font (CHR image), generated by tools/make_trip_font\n"
           "// from the Hershey triplex roman strokes; see graphics/FONT_SOURCES.md.\n"
           "// Do not edit: run the tool again.\n"
           "#include \"graphics/trip_font.hpp\"\n\n"
           "#include <array>\n\nnamespace graphics {\n\nnamespace {\n\n"
           "constexpr std::array<std::uint8_t, "
        << image.size() << "> kTripImage = {";
    for (std::size_t i = 0; i < image.size(); ++i) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "0x%02X,", image[i]);
        out << ((i % 16 == 0) ? "\n    " : " ") << buf;
    }
    out << "\n};\n\n}  // namespace\n\n"
           "std::span<const std::uint8_t> trip_font_image() { return kTripImage; }\n\n"
           "}  // namespace graphics\n";
    std::ofstream file(argv[2], std::ios::binary);
    file << out.str();
    if (!file) {
        std::cerr << argv[2] << ": cannot write\n";
        return 1;
    }
    std::cout << argv[2] << ": " << n << " characters, " << image.size() << " bytes\n";
    return 0;
}
