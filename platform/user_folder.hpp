// Where the programs keep the player's files.  Started without --here, a
// program works in the per-user data folder ($XDG_DATA_HOME/zank-kestrin, by
// default ~/.local/share/zank-kestrin): it creates the folder on first use,
// copies the data it ships ("Zank.Doc") there when missing or older, and
// makes it the current folder, so that settings, logs and saved games last
// from one run to the next wherever the program was started.  With --here it
// works in the current folder.  File names given on the command line keep
// meaning the folder the program was started from.
#pragma once

#include <optional>
#include <string>

#include "platform/program_options.hpp"

namespace platform {

// The name of the per-user data folder and of the shipped data folder.
inline constexpr std::string_view kDataFolderName = "zank-kestrin";

// $XDG_DATA_HOME/zank-kestrin when XDG_DATA_HOME is an absolute path, else
// <home>/.local/share/zank-kestrin.
std::string user_data_folder();

// The data the program ships, found from the program's own place: the
// installed data folder (share/zank-kestrin beside the program's bin or
// games folder), else share/zank-kestrin in the program's own folder (a
// build folder).  Nothing when neither exists.
std::optional<std::string> shipped_data_folder();

// Creates `folder` (and its parents) when missing, copies every file of
// `shipped` (when given) that is missing there or older there, and makes
// `folder` the current folder.  The answer is empty, else why not.
std::string enter_data_folder(const std::string& folder, const std::optional<std::string>& shipped);

// The file names of the command line (--snapshot, the script's snapshots, the
// program's switches that name a file) made absolute against `start`, the
// folder the program was started from.
void anchor_file_names(ProgramOptions& options, const std::string& start);

// The whole move for a program started without --here: the file names
// anchored to the current folder, then the per-user data folder entered.
// The answer is empty, else why not (the program then ends with exit code 1).
std::string move_to_user_data_folder(ProgramOptions& options);

}  // namespace platform
