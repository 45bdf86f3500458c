// pack_pictures: turns a text file of pictures into a C++ header of packed
// image blocks (one constexpr std::array<std::uint8_t, N> per picture, named
// after it), for DrawPackedImage and the image-button widgets.
//
//   pack_pictures SOURCE.txt OUTPUT.hpp [NAMESPACE]
//
// Build it with `cmake --build build --target pack_pictures`; run it by hand
// and commit both the source and the generated header.
//
// Source format:
//   # comment
//   picture NAME WIDTH HEIGHT
//   ...HEIGHT rows of exactly WIDTH characters...
//   end
// Row characters: 0-9 and A-F a colour number, '.' transparent (nothing
// drawn), '*' the default colour that the caller passes.  NAME is a C++
// identifier; WIDTH 1..255, HEIGHT 1..127; a drawn stretch must start at
// column 127 or less.  Colour 0 is stored as colour byte 10h (a byte of 0
// means the default colour).  See graphics/picture_packer.hpp.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "graphics/picture_packer.hpp"

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::cerr << "usage: pack_pictures SOURCE.txt OUTPUT.hpp [NAMESPACE]\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << argv[1] << ": cannot open\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = graphics::parse_pictures(text.str());
    if (!parsed.error.empty()) {
        std::cerr << argv[1] << ": " << parsed.error << "\n";
        return 1;
    }
    std::vector<std::vector<std::uint8_t>> blocks;
    for (const auto& p : parsed.pictures) {
        std::string error;
        blocks.push_back(graphics::pack_picture(p, error));
        if (!error.empty()) {
            std::cerr << argv[1] << ":" << p.line << ": " << error << "\n";
            return 1;
        }
    }
    std::string source = argv[1];
    if (auto slash = source.find_last_of('/'); slash != std::string::npos) source = source.substr(slash + 1);
    std::string header = graphics::emit_picture_header(parsed.pictures, blocks, argc == 4 ? argv[3] : "pictures", source);
    std::ofstream out(argv[2], std::ios::binary);
    out << header;
    if (!out) {
        std::cerr << argv[2] << ": cannot write\n";
        return 1;
    }
    std::cout << argv[2] << ": " << parsed.pictures.size() << " pictures\n";
    return 0;
}
