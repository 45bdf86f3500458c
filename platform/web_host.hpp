// The web back end: the programs in a browser page (a build with
// Emscripten).  Only the files named web_* see Emscripten; the page's side
// (canvas, keyboard and mouse events, Web Audio, the persistent files) is in
// web_host.js.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/host.hpp"

namespace platform {

Host& web_host();

// Hands the player a file to save (the browser's download), for what a
// desktop would write elsewhere: printed text instead of a spooler.
void web_download(std::string_view file_name, std::span<const std::uint8_t> bytes);

}  // namespace platform
