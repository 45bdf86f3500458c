// The browser page keeps the games' files in the site's storage, in the
// page's own current folder: there is no per-user data folder to move to.
#include "platform/user_folder.hpp"

#include <filesystem>

namespace platform {

// The page's own folder, where the files are (a mode that reads the data
// folder, such as zank --stats, reads it there).
std::string user_data_folder() { return std::filesystem::current_path().string(); }

std::string move_to_user_data_folder(ProgramOptions&) { return {}; }

}  // namespace platform
