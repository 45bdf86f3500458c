// zank: the climbing card game.  The program answers its command-line modes
// or starts its table screen.
#include "platform/program_options.hpp"
#include "toolkit/start.hpp"
#include "zank/screen/program_description.hpp"
#include "zank/screen/table_start.hpp"

namespace {

void run_screen() { zank::run_table(platform::program_options().parameters); }

}  // namespace

int main(int argc, char** argv) {
    return toolkit::program_main(zank::program_description(), argc, argv, &zank::run_command_line_mode, &run_screen);
}
