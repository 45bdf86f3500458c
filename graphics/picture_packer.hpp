// Turns pictures written as text into packed image blocks.
//
// Source format (one file may hold many pictures):
//   # a comment line (also blank lines are ignored between pictures)
//   picture NAME WIDTH HEIGHT
//   HEIGHT rows of exactly WIDTH characters:
//     0-9, A-F (or a-f)  that colour number
//     .                  transparent: nothing is drawn there
//     *                  the caller's default colour
//   end
// NAME must be a C++ identifier; WIDTH is 1..255, HEIGHT 1..127, and no
// drawn pixel may start more than 127 columns right of the origin unless it
// continues a run that starts at or before column 127.
//
// Packing: each row is cut into maximal stretches of one colour; a stretch of
// one pixel becomes a pixel record, a longer one a run record.  Records are
// grouped by colour (default colour first), so a colour byte is written only
// where the colour changes.  No pixel is covered twice, so a picture drawn
// in XOR mode toggles each pixel exactly once.  Colour 0 (black) is stored as
// colour byte 10h, because a colour byte of 0 means "back to the default
// colour"; the drivers use the low four bits of a colour.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace graphics {

struct Picture {
    std::string name;
    int width = 0;
    int height = 0;
    // Row-major, width * height cells: -1 transparent, -2 default colour,
    // 0..15 a colour number.
    std::vector<int> cells;
    int line = 0;  // source line of the "picture" header
};

inline constexpr int kTransparentCell = -1;
inline constexpr int kDefaultCell = -2;

struct PictureParseResult {
    std::vector<Picture> pictures;
    std::string error;  // empty when the whole source parsed
};

// Parses a whole source text; stops at the first error, which names the line.
PictureParseResult parse_pictures(std::string_view text);

// Packs one picture into a block (length field included).  Returns an empty
// vector and sets `error` when the picture cannot be stored in the format.
std::vector<std::uint8_t> pack_picture(const Picture& picture, std::string& error);

// A C++ header holding one constexpr byte array per picture, named after it.
std::string emit_picture_header(const std::vector<Picture>& pictures,
                                const std::vector<std::vector<std::uint8_t>>& blocks,
                                std::string_view name_space, std::string_view source_name);

}  // namespace graphics
