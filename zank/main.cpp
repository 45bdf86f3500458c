// zank: the climbing card game.  The program answers its command-line modes
// or starts its table screen.
#include <filesystem>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "platform/program_options.hpp"
#include "platform/user_folder.hpp"
#include "toolkit/start.hpp"
#include "zank/command_line.hpp"
#include "zank/player_stats.hpp"
#include "zank/screen/program_description.hpp"
#include "zank/screen/table_start.hpp"

namespace {

void run_screen() { zank::run_table(platform::program_options().parameters); }

// The modes run where they were started; --stats reads the file of the
// folder the table keeps its files in (the data folder, or with --here the
// current one).
int run_mode(std::string_view mode, std::span<const std::string> values, std::ostream& out, std::ostream& err) {
    if (mode != zank::kStatsMode) return zank::run_mode(mode, values, out, err);
    const std::filesystem::path folder =
        platform::program_options().here ? std::filesystem::path() : std::filesystem::path(platform::user_data_folder());
    return zank::print_stats((folder / zank::kStatsFile).string(), out, err);
}

}  // namespace

int main(int argc, char** argv) {
    return toolkit::program_main(zank::program_description(), argc, argv, &run_mode, &run_screen);
}
