// The DOS-style result codes of the file operations: 0 success, 2 file not
// found, 3 path not found, 4 too many open files, 5 access denied, 100 disk
// read error (also a short read), 101 disk write error (also a full disk),
// 103 file not open.
#pragma once

#include <cstdint>

namespace platform {

inline constexpr std::int16_t kIoFileNotFound = 2;
inline constexpr std::int16_t kIoPathNotFound = 3;
inline constexpr std::int16_t kIoTooManyFiles = 4;
inline constexpr std::int16_t kIoAccessDenied = 5;
inline constexpr std::int16_t kIoReadError = 100;
inline constexpr std::int16_t kIoWriteError = 101;
inline constexpr std::int16_t kIoNotOpen = 103;

// The code of a system error number; `otherwise` for one without its own.
std::int16_t io_code_of(int error_number, std::int16_t otherwise);

}  // namespace platform
