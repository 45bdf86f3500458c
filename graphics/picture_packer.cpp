#include "graphics/picture_packer.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>

namespace graphics {

namespace {

bool is_identifier(std::string_view s) {
    if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
    return std::all_of(s.begin(), s.end(), [](char ch) {
        return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_';
    });
}

int cell_of(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch == '.') return kTransparentCell;
    if (ch == '*') return kDefaultCell;
    return -100;
}

std::string at_line(int line, const std::string& what) {
    return "line " + std::to_string(line) + ": " + what;
}

std::string_view trim_end(std::string_view s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

PictureParseResult parse_pictures(std::string_view text) {
    PictureParseResult result;
    std::vector<std::string_view> lines;
    for (std::size_t pos = 0; pos <= text.size();) {
        std::size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) {
            if (pos < text.size()) lines.push_back(text.substr(pos));
            break;
        }
        lines.push_back(text.substr(pos, nl - pos));
        pos = nl + 1;
    }
    std::size_t i = 0;
    auto fail = [&](int line, const std::string& what) {
        result.error = at_line(line, what);
        return result;
    };
    while (i < lines.size()) {
        std::string_view line = trim_end(lines[i]);
        int number = static_cast<int>(i) + 1;
        ++i;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in{std::string(line)};
        std::string word, name, extra;
        int width = 0, height = 0;
        if (!(in >> word) || word != "picture") return fail(number, "expected 'picture NAME WIDTH HEIGHT'");
        if (!(in >> name >> width >> height) || (in >> extra))
            return fail(number, "expected 'picture NAME WIDTH HEIGHT'");
        if (!is_identifier(name)) return fail(number, "picture name '" + name + "' is not an identifier");
        for (const Picture& p : result.pictures)
            if (p.name == name) return fail(number, "picture '" + name + "' defined twice");
        if (width < 1 || width > 255) return fail(number, "width must be 1..255");
        if (height < 1 || height > 127) return fail(number, "height must be 1..127");
        Picture picture{name, width, height, {}, number};
        picture.cells.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        for (int r = 0; r < height; ++r, ++i) {
            if (i >= lines.size()) return fail(number, "picture '" + name + "' ends before its last row");
            std::string_view row = trim_end(lines[i]);
            int row_line = static_cast<int>(i) + 1;
            if (static_cast<int>(row.size()) != width)
                return fail(row_line, "row has " + std::to_string(row.size()) + " characters, expected " +
                                          std::to_string(width));
            for (char ch : row) {
                int cell = cell_of(ch);
                if (cell == -100) return fail(row_line, std::string("unknown character '") + ch + "'");
                picture.cells.push_back(cell);
            }
        }
        if (i >= lines.size() || trim_end(lines[i]) != "end")
            return fail(static_cast<int>(i) + 1, "expected 'end' after the rows of '" + name + "'");
        ++i;
        result.pictures.push_back(std::move(picture));
    }
    return result;
}

std::vector<std::uint8_t> pack_picture(const Picture& picture, std::string& error) {
    error.clear();
    std::vector<std::uint8_t> records;
    // Default colour first (the drawing starts in it), then 1..15, then black.
    constexpr int order[] = {kDefaultCell, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0};
    bool in_default = true;
    for (int colour : order) {
        bool need_colour_byte = (colour != kDefaultCell) || !in_default;
        for (int r = 0; r < picture.height; ++r) {
            const int* row = &picture.cells[static_cast<std::size_t>(r) * static_cast<std::size_t>(picture.width)];
            for (int c = 0; c < picture.width;) {
                if (row[c] != colour) {
                    ++c;
                    continue;
                }
                int e = c;
                while (e + 1 < picture.width && row[e + 1] == colour) ++e;
                int column = c + 1, end = e + 1, rownum = r + 1;
                if (column > 127) {
                    error = "picture '" + picture.name + "': pixel at column " + std::to_string(column) +
                            " lies beyond column 127";
                    return {};
                }
                bool run = end > column;
                records.push_back(static_cast<std::uint8_t>(column | (run ? 0x80 : 0)));
                records.push_back(static_cast<std::uint8_t>(rownum | (need_colour_byte ? 0x80 : 0)));
                if (need_colour_byte) {
                    records.push_back(static_cast<std::uint8_t>(
                        colour == kDefaultCell ? 0 : colour == 0 ? 0x10 : colour));
                    in_default = colour == kDefaultCell;
                    need_colour_byte = false;
                }
                if (run) records.push_back(static_cast<std::uint8_t>(end));
                c = e + 1;
            }
        }
    }
    if (records.empty()) {
        error = "picture '" + picture.name + "' draws nothing";
        return {};
    }
    if (records.size() > 0xFFFF) {
        error = "picture '" + picture.name + "' needs more than 65535 bytes";
        return {};
    }
    std::vector<std::uint8_t> block;
    block.reserve(records.size() + 2);
    block.push_back(static_cast<std::uint8_t>(records.size() & 0xFF));
    block.push_back(static_cast<std::uint8_t>(records.size() >> 8));
    block.insert(block.end(), records.begin(), records.end());
    return block;
}

std::string emit_picture_header(const std::vector<Picture>& pictures,
                                const std::vector<std::vector<std::uint8_t>>& blocks,
                                std::string_view name_space, std::string_view source_name) {
    std::string out;
    out += "// Packed pictures generated by tools/pack_pictures from ";
    out += source_name;
    out += ".\n// Edit the source and run the tool again; do not edit this file.\n";
    out += "#pragma once\n\n#include <array>\n#include <cstdint>\n\n";
    out += "namespace ";
    out += name_space;
    out += " {\n";
    char buf[16];
    for (std::size_t k = 0; k < pictures.size() && k < blocks.size(); ++k) {
        const Picture& p = pictures[k];
        const auto& b = blocks[k];
        out += "\n// " + p.name + ": " + std::to_string(p.width) + " x " + std::to_string(p.height) + " pixels\n";
        out += "inline constexpr std::array<std::uint8_t, " + std::to_string(b.size()) + "> " + p.name + " = {";
        for (std::size_t j = 0; j < b.size(); ++j) {
            out += (j % 12 == 0) ? "\n    " : " ";
            std::snprintf(buf, sizeof buf, "0x%02X,", b[j]);
            out += buf;
        }
        out += "\n};\n";
    }
    out += "\n}  // namespace ";
    out += name_space;
    out += "\n";
    return out;
}

}  // namespace graphics
