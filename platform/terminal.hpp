// Whether the program's standard error is a terminal (progress lines are
// shown only there).
#pragma once

namespace platform {

bool standard_error_is_terminal();

}  // namespace platform
