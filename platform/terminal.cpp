/*
 * Asks isatty about the standard error descriptor; any error counts as no terminal.
 */
#include "platform/terminal.hpp"

#include <unistd.h>

namespace platform {

bool standard_error_is_terminal() { return isatty(STDERR_FILENO) != 0; }

}  // namespace platform
