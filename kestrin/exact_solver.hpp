// Which boards can be cleared: an exact search with the engine's own free
// rule and matching rule.  It answers "winnable" with one list of pairs that
// clears the board, "not winnable" once every way of playing has been ruled
// out, or "undecided" when its node budget or time limit ran out first.
//
// The search rests on one fact of the free rule: taking tiles off never
// blocks another tile.  So once it is settled which tiles of each kind go
// together, the order hardly matters: a pair whose two tiles are free can be
// taken at once without losing a win.  The only real choices are, for each
// kind with four tiles left, which of its three splits into two pairs is
// played.  The search therefore
//  - takes every settled pair as soon as both its tiles are free, and every
//    kind whose tiles left are all free (those moves dominate every other
//    order of play), and keeps a free tile that holds no other tile for the
//    last tile of its kind;
//  - when nothing can be taken, settles the split of one kind that has free
//    tiles: the kind with the fewest splits left, trying first the splits
//    that take a pair at once;
//  - rules a board out when a looser game cannot clear it: settled pairs
//    still go together, but a tile whose partner is open goes alone as soon
//    as it is free and another tile of its kind is free or gone.  The same
//    test, with one more split settled, rules splits out before they are
//    tried; as that game ends where it ends whatever the order, the test of
//    a kind's splits goes on from where the board's own game stood before
//    the kind's first tile went: the game with the kind's tiles kept back is
//    played once from there, each split goes on from where that one ended,
//    and stops once the kind's tiles are gone;
//  - when a branch is lost, works out which of the splits chosen above it
//    are to blame (a small set the looser game still cannot clear), goes
//    straight back to the latest of them, and keeps the set as a lesson:
//    wherever those splits are all chosen again, the line is lost, and when
//    all but one are, the last is ruled out before it is tried;
//  - keeps a table of the boards, with their settled splits, already shown to
//    be lost, exact (no hash collision can make a win look lost);
//  - keeps the free tiles up to date as pairs come and go and allocates
//    nothing while it runs.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "kestrin/free_state.hpp"
#include "kestrin/layout.hpp"
#include "kestrin/position_set.hpp"

namespace kestrin {

enum class Verdict : std::uint8_t { winnable, not_winnable, undecided };

// "winnable", "not winnable" or "undecided".
std::string_view verdict_text(Verdict v);

// A clock the caller measures the time limit on: the solving thread's
// processor time, say, so that a busy machine does not turn a board the
// solver would have decided into an undecided one.
using SolverClock = std::chrono::nanoseconds (*)();

struct SolverLimits {
    std::uint64_t max_nodes = 0;           // 0: no node budget
    std::chrono::nanoseconds max_time{0};  // 0: no time limit
    SolverClock clock = nullptr;           // what max_time is measured on; none: the steady clock
};

struct SolverAnswer {
    Verdict verdict = Verdict::undecided;
    // When winnable: the pairs that clear the board, in play order, two
    // places per pair.
    std::array<std::uint8_t, kPositions> line{};
    std::size_t line_length = 0;
    std::uint64_t nodes = 0;   // boards at which a split had to be chosen

    std::span<const std::uint8_t> pairs() const { return {line.data(), line_length}; }
};

class ExactSolver {
public:
    // The table of lost boards holds 2^table_bits entries of 40 bytes; it and
    // the lessons (about 3 MB) are allocated here, once, and reused by every
    // solve.
    explicit ExactSolver(int table_bits = 18);

    // Reads the board's present flags and stored kinds.  Every board reached
    // in play can be answered; a board holding an odd number of tiles of a
    // kind is not winnable, and one holding more than four tiles of a kind
    // (which play never makes) is left undecided.
    SolverAnswer solve(const Board& board, const SolverLimits& limits = {});

private:
    static constexpr int kMaxKinds = 72;    // 144 tiles, two or more of each kind
    static constexpr int kMaxLevels = 64;   // splits settled by choice on one line of play
    using Levels = std::uint64_t;           // bit i: the split chosen at level i

    struct Entry {
        // Words 0..2: the tiles present, the solve's stamp above bit 32 of
        // word 2; word 3 and bits 17..31 of word 2: the settled splits.
        std::array<std::uint64_t, 4> key{};
        std::uint64_t blamed = 0;   // code slots of the kinds whose chosen splits lose together
    };
    // One step of play: a pair taken (a and b set), and or the split of a
    // kind settled on the way (undone with it).
    struct Step {
        std::uint8_t a = 0, b = 0;
        std::uint8_t settled = 0;   // kind whose split this step settled, 0 none
        FreeState::Changes changes;
    };
    struct Kind {
        std::array<std::uint8_t, 4> tiles{};   // ascending
        std::uint8_t count = 0;                // tiles at the start: 2 or 4
        std::uint8_t remaining = 0;
        std::uint8_t split = 0;                // 0 open; 1..3 partner of tiles[0] is tiles[split]
        std::int8_t code_slot = -1;            // where the split goes in the table key
    };
    struct Outcome {
        bool won = false;
        Levels blame = 0;   // when lost: the choices that together lose
    };

    Outcome node();
    void propagate();
    void take(int a, int b, int settled);
    void settle_step(int kind, int split);
    void undo_to(std::size_t mark);
    void undo_ruled(std::size_t mark);
    void settle(int kind, int split);
    void unsettle(int kind);
    int split_pairing(int kind, int x, int y) const;
    bool blocks_nothing(int t) const;
    void pair_up(std::array<std::uint8_t, kPositions + 1>& partner, int kind, int split) const;
    // Where the looser game stands: the tiles there, the free ones, how many
    // tiles of each kind are free or gone, and how many tiles are left.
    struct LooserState {
        std::array<bool, kPositions + 1> present{};
        PositionSet free;
        std::array<std::uint8_t, kMaxKinds + 1> free_or_gone{};
        int left = 0;
        // Free tiles looked at while their kind had fewer than two tiles
        // free or gone: looked at again when it has two.
        PositionSet waiting;
    };
    void start_looser();
    bool play_looser(LooserState& state, const std::array<std::uint8_t, kPositions + 1>& partner, bool keep_first_alone,
                     int until_gone = 0, int frozen = 0, const PositionSet* look_at = nullptr);
    bool goes_alone_now(int kind) const;
    bool looser_game_clears_here();
    bool looser_game_clears_with(Levels chosen, int kind, int split);
    bool looser_game_clears_settled(int kind, int split);
    Levels blame(int kind, int split);
    Levels blame_by_play(int kind, int split);
    // Learned sets of splits that lose together, whatever else is played.
    void learn(Levels blamed, int kind, int split);
    void assign(int kind, int split);
    void rule_out(int kind, int split, std::int32_t reason);
    bool lesson_levels(int lesson, int kind, Levels& blamed) const;
    Levels stuck_levels(Levels chosen) const;
    Levels all_levels() const { return level_count_ == 0 ? 0 : (~Levels{0} >> (64 - level_count_)); }
    std::array<std::uint64_t, 4> key() const;
    // When the board with its settled splits is known to be lost: the
    // choices on the present line that lose together.
    bool known_lost(Levels& blamed) const;
    void remember_lost(Levels blamed);
    bool out_of_budget();
    std::chrono::nanoseconds now() const;

    Board board_;
    FreeState free_;
    PositionSet present_;
    std::array<std::uint8_t, kPositions + 1> partner_{};
    std::array<Kind, kMaxKinds + 1> kinds_{};
    std::array<PositionSet, kMaxKinds + 1> of_kind_{};   // places of each kind
    int kind_count_ = 0;
    std::array<std::uint64_t, 2> codes_{};   // 2 bits per code slot, for kinds with four tiles left
    int tiles_left_ = 0;
    std::array<Step, kPositions> trail_{};
    std::size_t trail_length_ = 0;

    // The splits chosen on the line being searched, level by level.
    std::array<std::uint8_t, kMaxLevels> level_kind_{};
    std::array<std::uint8_t, kMaxLevels> level_split_{};
    std::array<std::int8_t, kMaxKinds + 1> level_of_kind_{};   // -1: not chosen on this line
    std::array<std::uint8_t, 64> kind_of_slot_{};
    // Splits ruled out on this line (bit s of each kind), by the looser game
    // or by a lesson, and the changes to undo on the way back.
    struct Ruled {
        std::uint8_t kind = 0;
        std::uint8_t before = 0;
    };
    std::array<std::uint8_t, kMaxKinds + 1> ruled_out_{};
    std::array<std::uint8_t, kMaxKinds + 1> never_{};   // splits that lose whatever else is played
    std::array<std::array<std::int32_t, 4>, kMaxKinds + 1> ruled_by_{};   // the lesson, or -1
    std::array<Ruled, 3 * kMaxKinds> ruled_{};
    std::size_t ruled_length_ = 0;
    std::int32_t broken_ = -1;   // a lesson all of whose splits are settled so on this line
    int level_count_ = 0;

    std::array<std::uint8_t, kPositions + 1> start_partner_{};   // kinds of two tiles
    LooserState looser_;                                          // the looser game being played
    LooserState looser_kept_;                                     // where it stood before a level was left out
    std::array<std::uint8_t, kPositions + 1> looser_partner_{};  // its settled pairs, while the blame is found
    // Per open kind: where the looser game of this board stood just before
    // the first tile of the kind went alone (kept by looser_game_clears_here).
    std::array<LooserState, kMaxKinds + 1> first_alone_{};
    // The game from one of those states with the kind's tiles kept back, as
    // far as it goes: shared by the kind's three splits.
    LooserState kept_back_;
    int kept_back_kind_ = 0;
    std::uint64_t kept_back_game_ = 0;   // which game of the board it was played for
    std::uint64_t here_games_ = 0;       // games of the board played

    // Each lesson: up to kLessonSize splits (kind, split) that together
    // lose.  Two of its splits that are not settled so are watched: only
    // when a watched split gets settled is the lesson looked at again, to
    // watch another, or, when all the rest are settled so, to rule the last
    // one out (or find the line lost).
    static constexpr std::size_t kLessonSize = 16;
    static constexpr std::size_t kMaxLessons = std::size_t{1} << 16;
    // A split in a lesson: the kind's code slot times four plus the split.
    struct alignas(32) Lesson {
        std::array<std::uint8_t, kLessonSize> split{};
        std::uint8_t size = 0;
        std::array<std::uint8_t, 2> watch{};   // places of the watched splits
    };
    std::uint8_t literal(int kind, int split) const {
        return static_cast<std::uint8_t>(4 * kinds_[static_cast<std::size_t>(kind)].code_slot + split);
    }
    std::vector<Lesson> lessons_;
    std::size_t lesson_count_ = 0;
    std::vector<std::int32_t> watch_next_;            // per (lesson, watch): next watching that split
    std::array<std::int32_t, 4 * 64> watch_head_{};   // per split: first (lesson, watch), -1 none
    std::array<std::uint8_t, 64> slot_split_{};       // per code slot: its kind's split, 0 open

    std::vector<Entry> table_;
    std::uint64_t table_mask_ = 0;
    std::uint64_t stamp_ = 0;

    std::uint64_t nodes_ = 0;
    std::uint64_t max_nodes_ = 0;
    SolverClock clock_ = nullptr;
    std::chrono::nanoseconds deadline_{0};
    bool timed_ = false;
    bool aborted_ = false;
};

}  // namespace kestrin
