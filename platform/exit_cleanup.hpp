// Files that must not outlive the program (the temporary swap file): their
// absolute paths are prepared in advance so that a stop by SIGINT, SIGTERM or
// SIGHUP can delete them from the signal handler (unlink only), after which
// the signal takes its default course.  Signals that were ignored when the
// first file was registered stay ignored.  Normal and fatal exits delete such
// files through the owner's own exit step.
#pragma once

#include <string>

namespace platform {

// Remembers `absolute_path`; false when every slot is taken or it is too long.
bool delete_on_signal(const std::string& absolute_path);
// Forgets it again (after the owner has deleted the file itself).
void forget_delete_on_signal(const std::string& absolute_path);

}  // namespace platform
