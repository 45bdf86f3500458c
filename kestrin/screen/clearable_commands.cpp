/*
 * Answers the Option menu's two questions to the exact solver about the game in play. Each command
 * waits for the buttons to come up, runs the solver inside a block that holds the busy pointer,
 * then turns the outcome into fixed lines for a dialog box shown after the block ends. The
 * difficulty grade is remembered by game number, so asking again during the same game does not
 * grade it twice.
 */
#include "kestrin/screen/clearable_commands.hpp"

#include <optional>
#include <string>

#include "kestrin/clearable.hpp"
#include "kestrin/difficulty.hpp"
#include "kestrin/exact_solver.hpp"
#include "kestrin/screen/board_screen.hpp"
#include "kestrin/screen/dialog_panel.hpp"
#include "toolkit/busy_pointer.hpp"
#include "toolkit/dispatch.hpp"

namespace kestrin::screen {

namespace {

// The grade of the last game graded: a game keeps its number while it is
// played, so it is worked out once.
struct KnownGrade {
    std::int32_t game = 0;
    Grade grade = Grade::unknown;
};
// Empty until the first grade; it holds one game only, so going back to an earlier game grades
// that game again.
std::optional<KnownGrade> g_known_grade;

Grade grade_of_game(ExactSolver& solver, std::int32_t game_number) {
    // Grades only when nothing is cached or the cached grade belongs to another number; asking
    // twice during game 123 runs game_difficulty once.
    if (!g_known_grade || g_known_grade->game != game_number) {
        g_known_grade = KnownGrade{game_number, game_difficulty(solver, game_number).grade};
    }
    return g_known_grade->grade;
}

}  // namespace

std::uint16_t can_board_be_cleared_command(toolkit::Frame*, toolkit::ClickArea*) {
    toolkit::wait_for_buttons_up(1);
    Game& g = game();
    // Starts as the no-answer text, so an undecided verdict leaves it in place.
    std::string_view answer = kNoAnswer;
    std::string grade_line;
    {
        // The block ends the busy pointer and the solver before the dialog box opens.
        const toolkit::BusyPointer busy;
        ExactSolver solver(kClearableTableBits);
        switch (solver.solve(g.board, clearable_limits()).verdict) {
        case Verdict::winnable: answer = kCanBeCleared; break;
        case Verdict::not_winnable: answer = kCannotBeCleared; break;
        case Verdict::undecided: break;
        }
        // The grade line is built for every verdict, undecided too, and reuses the solver made
        // above.
        grade_line = "Difficulty of this game: " + std::string(grade_text(grade_of_game(solver, g.state.game_number)));
    }
    show_dialog_box({{117, answer}, {145, grade_line}}, 0);
    return 1;
}

std::uint16_t back_to_last_clearable_command(toolkit::Frame*, toolkit::ClickArea*) {
    toolkit::wait_for_buttons_up(1);
    Game& g = game();
    BackToClearable back;
    {
        const toolkit::BusyPointer busy;
        ExactSolver solver(kClearableTableBits);
        back = back_to_last_clearable(g, solver);
    }
    // The singular text is used only for exactly one pair; 3 gives "3 pairs were taken back.".
    const std::string taken = back.pairs == 1 ? "1 pair was taken back." : std::to_string(back.pairs) + " pairs were taken back.";
    constexpr std::string_view kNothing = "Nothing was taken back.";
    // The count of pairs shows only when pairs were taken back; every other outcome says nothing
    // was taken back.
    switch (back.outcome) {
    case BackToClearable::Outcome::clearable:
        show_dialog_box({{117, kCanBeCleared}, {145, kNothing}}, 0);
        break;
    case BackToClearable::Outcome::taken_back:
        show_dialog_box({{117, "This board can be cleared again:"}, {129, taken}}, 0);
        break;
    case BackToClearable::Outcome::cannot_say:
        show_dialog_box({{117, kNoAnswer}, {145, kNothing}}, 0);
        break;
    case BackToClearable::Outcome::never_clearable:
        show_dialog_box({{117, "This game cannot be cleared"}, {129, "even from its start."}, {145, kNothing}}, 0);
        break;
    }
    return 1;
}

}  // namespace kestrin::screen
