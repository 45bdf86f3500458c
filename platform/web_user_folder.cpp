// The browser page keeps the games' files in the site's storage, in the
// page's own current folder: there is no per-user data folder to move to,
// and the data folder is the current one.
#include "platform/user_folder.hpp"

namespace platform {

std::string user_data_folder() { return {}; }

std::string move_to_user_data_folder(ProgramOptions&) { return {}; }

}  // namespace platform
