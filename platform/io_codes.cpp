/*
 * Maps a system errno value to its DOS-style file result code, grouping several errno values under
 * access denied or write error and returning the caller's fallback for all others.
 */
#include "platform/io_codes.hpp"

#include <cerrno>

namespace platform {

std::int16_t io_code_of(int error_number, std::int16_t otherwise) {
    switch (error_number) {
        case ENOENT: return kIoFileNotFound;
        case ENOTDIR: return kIoPathNotFound;
        case EMFILE:
        case ENFILE: return kIoTooManyFiles;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR: return kIoAccessDenied;
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return kIoWriteError;
        default: return otherwise;
    }
}

}  // namespace platform
