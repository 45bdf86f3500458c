// Writing the games' text files whole: plain C++, shared by both rules
// engines (their logs) like the random generator.
#pragma once

#include <filesystem>
#include <string_view>

namespace vmem {

// Appends `bytes` to the file, creating it when missing, in one write.  When
// the write fails part way (a full disk), the file is cut back to its old
// length, so that it never holds half an entry for the next one to be glued
// to.  False when nothing was appended.
bool append_whole(const std::filesystem::path& file, std::string_view bytes);

}  // namespace vmem
