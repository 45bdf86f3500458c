#include "kestrin/exact_solver.hpp"

#include <algorithm>
#include <bit>

namespace kestrin {

namespace {

std::uint64_t mix(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return x;
}

// The two pairs of split s (1..3) of four tiles: tiles[0] with tiles[s], and
// the other two.
struct Split {
    std::array<int, 4> t{};   // pair (t[0], t[1]) and pair (t[2], t[3])
};
Split split_of(const std::array<std::uint8_t, 4>& tiles, int s) {
    static constexpr int kOthers[4][2] = {{0, 0}, {2, 3}, {1, 3}, {1, 2}};
    return {{tiles[0], tiles[static_cast<std::size_t>(s)], tiles[static_cast<std::size_t>(kOthers[s][0])],
             tiles[static_cast<std::size_t>(kOthers[s][1])]}};
}

// The places that name p as their left, right or top, each with its own
// left, right and top: what the looser game asks when the tile at p goes.
struct Neighbour {
    std::uint8_t place = 0, left = 0, right = 0, top = 0;
};
struct Neighbours {
    std::array<Neighbour, 6> of{};
    std::uint8_t count = 0;
};
const std::array<Neighbours, kPositions + 1>& neighbours() {
    static const std::array<Neighbours, kPositions + 1> table = [] {
        std::array<Neighbours, kPositions + 1> n{};
        const auto& slots = layout();
        for (int p = 0; p <= kPositions; ++p) {
            for (std::uint8_t q : dependents()[static_cast<std::size_t>(p)].view()) {
                const TileSlot& slot = slots[q];
                Neighbours& e = n[static_cast<std::size_t>(p)];
                e.of[e.count++] = {q, static_cast<std::uint8_t>(slot.left), static_cast<std::uint8_t>(slot.right),
                                   static_cast<std::uint8_t>(slot.top)};
            }
        }
        return n;
    }();
    return table;
}

}  // namespace

std::string_view verdict_text(Verdict v) {
    switch (v) {
    case Verdict::winnable:
        return "winnable";
    case Verdict::not_winnable:
        return "not winnable";
    case Verdict::undecided:
        break;
    }
    return "undecided";
}

ExactSolver::ExactSolver(int table_bits) : lessons_(kMaxLessons), watch_next_(2 * kMaxLessons) {
    table_bits = std::clamp(table_bits, 4, 30);
    table_.resize(std::size_t{1} << table_bits);
    table_mask_ = (std::uint64_t{1} << table_bits) - 1;
}

SolverAnswer ExactSolver::solve(const Board& board, const SolverLimits& limits) {
    SolverAnswer answer;
    board_ = Board{};
    present_ = {};
    partner_ = {};
    kinds_ = {};
    of_kind_ = {};
    kind_count_ = 0;
    codes_ = {};
    slot_split_ = {};
    tiles_left_ = 0;
    trail_length_ = 0;

    // The kinds present, numbered 1..n in order of first appearance.
    std::array<std::uint16_t, kPositions + 1> kind_values{};
    bool too_many = false;
    for (int p = 1; p <= kPositions; ++p) {
        if (!board.present[static_cast<std::size_t>(p)]) {
            continue;
        }
        const std::uint16_t value = board.kind[static_cast<std::size_t>(p)];
        int k = 1;
        while (k <= kind_count_ && kind_values[static_cast<std::size_t>(k)] != value) ++k;
        if (k > kind_count_) {
            kind_values[static_cast<std::size_t>(++kind_count_)] = value;
        }
        Kind& kind = kinds_[static_cast<std::size_t>(k)];
        if (kind.count >= 4) {
            too_many = true;
        } else {
            kind.tiles[kind.count] = static_cast<std::uint8_t>(p);
        }
        ++kind.count;
        board_.present[static_cast<std::size_t>(p)] = true;
        board_.kind[static_cast<std::size_t>(p)] = static_cast<std::uint16_t>(k);
        of_kind_[static_cast<std::size_t>(k)].add(p);
        present_.add(p);
        ++tiles_left_;
    }
    int code_slots = 0;
    for (int k = 1; k <= kind_count_; ++k) {
        Kind& kind = kinds_[static_cast<std::size_t>(k)];
        if (kind.count % 2 != 0) {
            answer.verdict = Verdict::not_winnable;
            return answer;
        }
        kind.remaining = kind.count;
        if (kind.count == 4) {
            kind_of_slot_[static_cast<std::size_t>(code_slots)] = static_cast<std::uint8_t>(k);
            kind.code_slot = static_cast<std::int8_t>(code_slots++);
        }
    }
    if (too_many) {
        answer.verdict = Verdict::undecided;
        return answer;
    }
    // Two tiles of a kind can only go together.
    for (int k = 1; k <= kind_count_; ++k) {
        const Kind& kind = kinds_[static_cast<std::size_t>(k)];
        if (kind.count == 2) {
            partner_[kind.tiles[0]] = kind.tiles[1];
            partner_[kind.tiles[1]] = kind.tiles[0];
        }
    }
    free_.reset(board_);
    start_partner_ = partner_;
    level_count_ = 0;
    level_of_kind_.fill(-1);
    ruled_out_ = {};
    ruled_length_ = 0;
    lesson_count_ = 0;
    watch_head_.fill(-1);
    never_ = {};
    broken_ = -1;
    nodes_ = 0;
    max_nodes_ = limits.max_nodes;
    timed_ = limits.max_time.count() > 0;
    clock_ = limits.clock;
    deadline_ = timed_ ? now() + limits.max_time : std::chrono::nanoseconds{0};
    aborted_ = false;
    if (++stamp_ >= (std::uint64_t{1} << 32)) {
        std::fill(table_.begin(), table_.end(), Entry{});
        stamp_ = 1;
    }

    const bool won = node().won;
    answer.nodes = nodes_;
    if (won) {
        answer.verdict = Verdict::winnable;
        for (std::size_t i = 0; i < trail_length_; ++i) {
            if (trail_[i].a != 0) {
                answer.line[answer.line_length++] = trail_[i].a;
                answer.line[answer.line_length++] = trail_[i].b;
            }
        }
    } else {
        answer.verdict = aborted_ ? Verdict::undecided : Verdict::not_winnable;
    }
    return answer;
}

void ExactSolver::take(int a, int b, int settled) {
    Step& t = trail_[trail_length_++];
    t.a = static_cast<std::uint8_t>(a);
    t.b = static_cast<std::uint8_t>(b);
    t.settled = static_cast<std::uint8_t>(settled);
    board_.present[static_cast<std::size_t>(a)] = false;
    board_.present[static_cast<std::size_t>(b)] = false;
    present_.remove(a);
    present_.remove(b);
    free_.removed(board_, a, b, t.changes);
    Kind& kind = kinds_[board_.kind[static_cast<std::size_t>(a)]];
    if (kind.remaining == 4) {
        // With two tiles left the board itself tells the split.
        codes_[static_cast<std::size_t>(kind.code_slot / 32)] &= ~(std::uint64_t{3} << (2 * (kind.code_slot % 32)));
    }
    kind.remaining = static_cast<std::uint8_t>(kind.remaining - 2);
    tiles_left_ -= 2;
}

void ExactSolver::settle_step(int k, int s) {
    assign(k, s);
    Step& t = trail_[trail_length_++];
    t.a = 0;
    t.b = 0;
    t.settled = static_cast<std::uint8_t>(k);
}

void ExactSolver::undo_to(std::size_t mark) {
    while (trail_length_ > mark) {
        const Step& t = trail_[--trail_length_];
        if (t.a != 0) {
            board_.present[t.a] = true;
            board_.present[t.b] = true;
            present_.add(t.a);
            present_.add(t.b);
            free_.restored(board_, t.changes);
            Kind& kind = kinds_[board_.kind[t.a]];
            kind.remaining = static_cast<std::uint8_t>(kind.remaining + 2);
            tiles_left_ += 2;
            if (kind.remaining == 4) {
                codes_[static_cast<std::size_t>(kind.code_slot / 32)] |= std::uint64_t{kind.split}
                                                                         << (2 * (kind.code_slot % 32));
            }
        }
        if (t.settled != 0) {
            unsettle(t.settled);
        }
    }
}

int ExactSolver::split_pairing(int k, int x, int y) const {
    const auto& tiles = kinds_[static_cast<std::size_t>(k)].tiles;
    auto index = [&](int p) {
        for (int i = 0; i < 4; ++i) {
            if (tiles[static_cast<std::size_t>(i)] == p) return i;
        }
        return 0;
    };
    if (x == tiles[0]) return index(y);
    if (y == tiles[0]) return index(x);
    // x and y are a pair; tiles[0] goes with the fourth.
    return 6 - index(x) - index(y);
}

bool ExactSolver::blocks_nothing(int t) const {
    // Tiles only ever leave, so a tile that holds no other now never will.
    const auto& table = layout();
    for (std::uint8_t q : dependents()[static_cast<std::size_t>(t)].view()) {
        if (!board_.present[q]) {
            continue;
        }
        const TileSlot& s = table[q];
        if (s.top == t || (s.left == t && board_.present[s.right]) || (s.right == t && board_.present[s.left])) {
            return false;
        }
    }
    return true;
}

void ExactSolver::undo_ruled(std::size_t mark) {
    while (ruled_length_ > mark) {
        --ruled_length_;
        ruled_out_[ruled_[ruled_length_].kind] = ruled_[ruled_length_].before;
    }
}

void ExactSolver::settle(int k, int s) {
    Kind& kind = kinds_[static_cast<std::size_t>(k)];
    kind.split = static_cast<std::uint8_t>(s);
    slot_split_[static_cast<std::size_t>(kind.code_slot)] = static_cast<std::uint8_t>(s);
    const Split split = split_of(kind.tiles, s);
    for (std::size_t i = 0; i < 4; i += 2) {
        partner_[static_cast<std::size_t>(split.t[i])] = static_cast<std::uint8_t>(split.t[i + 1]);
        partner_[static_cast<std::size_t>(split.t[i + 1])] = static_cast<std::uint8_t>(split.t[i]);
    }
    if (kind.remaining == 4) {
        codes_[static_cast<std::size_t>(kind.code_slot / 32)] |= std::uint64_t(s) << (2 * (kind.code_slot % 32));
    }
}

void ExactSolver::unsettle(int k) {
    Kind& kind = kinds_[static_cast<std::size_t>(k)];
    kind.split = 0;
    slot_split_[static_cast<std::size_t>(kind.code_slot)] = 0;
    for (std::uint8_t t : kind.tiles) partner_[t] = 0;
    codes_[static_cast<std::size_t>(kind.code_slot / 32)] &= ~(std::uint64_t{3} << (2 * (kind.code_slot % 32)));
}

void ExactSolver::propagate() {
    for (;;) {
        bool took = false;
        const PositionSet pairable = free_.pairable();
        for (int w = 0; w < 3 && !took; ++w) {
            std::uint64_t bits = pairable.words[static_cast<std::size_t>(w)];
            while (bits != 0 && !took) {
                const int t = 64 * w + std::countr_zero(bits);
                bits &= bits - 1;
                const int u = partner_[static_cast<std::size_t>(t)];
                if (u != 0) {
                    if (free_.free().has(u)) {
                        take(t, u, 0);
                        took = true;
                    }
                    continue;
                }
                const int k = board_.kind[static_cast<std::size_t>(t)];
                Kind& kind = kinds_[static_cast<std::size_t>(k)];
                const int n = free_.free_count(k);
                if (n == kind.remaining) {
                    // All four are free: any split, taken whole.
                    assign(k, 1);
                    take(kind.tiles[0], kind.tiles[1], k);
                    take(kind.tiles[2], kind.tiles[3], 0);
                    took = true;
                    continue;
                }
                // A free tile that holds no other tile can wait for the last
                // one of its kind at no cost.
                std::array<int, 4> f{}, idle{}, held{};
                int nf = 0, ni = 0, nh = 0;
                for (std::uint8_t p : kind.tiles) {
                    if (!free_.free().has(p)) {
                        held[static_cast<std::size_t>(nh++)] = p;
                    } else {
                        f[static_cast<std::size_t>(nf++)] = p;
                        if (blocks_nothing(p)) idle[static_cast<std::size_t>(ni++)] = p;
                    }
                }
                if (n == 3 && ni > 0) {
                    // Keep the idle one for the fourth; the other two go now.
                    settle_step(k, split_pairing(k, idle[0], held[0]));
                    took = true;
                } else if (n == 2 && ni == 2) {
                    // Both free tiles are idle: each waits for one of the
                    // other two, which then go as soon as each is free.
                    settle_step(k, split_pairing(k, f[0], held[0]));
                }
            }
        }
        if (!took) {
            return;
        }
    }
}

void ExactSolver::pair_up(std::array<std::uint8_t, kPositions + 1>& partner, int k, int s) const {
    const Split split = split_of(kinds_[static_cast<std::size_t>(k)].tiles, s);
    for (std::size_t i = 0; i < 4; i += 2) {
        partner[static_cast<std::size_t>(split.t[i])] = static_cast<std::uint8_t>(split.t[i + 1]);
        partner[static_cast<std::size_t>(split.t[i + 1])] = static_cast<std::uint8_t>(split.t[i]);
    }
}

void ExactSolver::start_looser() {
    LooserState& s = looser_;
    s.present = board_.present;
    s.free = free_.free();
    for (int k = 1; k <= kind_count_; ++k) {
        const Kind& kind = kinds_[static_cast<std::size_t>(k)];
        s.free_or_gone[static_cast<std::size_t>(k)] =
            static_cast<std::uint8_t>(free_.free_count(k) + kind.count - kind.remaining);
    }
    s.left = tiles_left_;
    s.waiting = {};
}

bool ExactSolver::play_looser(LooserState& s, const std::array<std::uint8_t, kPositions + 1>& partner,
                              bool keep_first_alone, int until_gone, int frozen, const PositionSet* look_at) {
    // Settled pairs go when both their tiles are free; a tile with an open
    // partner goes alone once it is free and another tile of its kind is
    // free or gone.  Whatever the real game can do, this one can do as early
    // or earlier, so a board it cannot clear is lost.  Taking a tile never
    // stops another from going, so the game ends where it ends whatever the
    // order: it may go on from any state it reached, or from one a game
    // with more pairs settled reached.  Each tile is looked at when it
    // becomes free, and once more if it waited for a second tile of its
    // kind.
    //
    // Keeping the first-alone states, a tile that could go alone is held
    // back while its kind has no tile gone alone yet and anything else can
    // go; the state just before the first of a kind goes is a state of the
    // same game with that kind's split settled, whichever split, and as far
    // on as this order gets it.
    PositionSet& waiting = s.waiting;
    // A tile goes on the queue when it is free at the start or becomes
    // free, again when a second tile of its kind is free or gone, and again
    // when it was held back and its kind starts.
    std::array<std::uint8_t, 3 * kPositions + 3> queue;
    std::size_t head = 0, tail = 0;
    // Held back: tiles of kinds a split may be tried for at this board
    // (two or more free) at the bottom, the others at the top, which start
    // first.
    std::array<std::uint8_t, kPositions + 1> held;
    std::size_t n_held = 0, top_held = held.size();
    std::array<bool, kMaxKinds + 1> started;   // only with keep_first_alone
    if (keep_first_alone) {
        started.fill(false);
    }
    int target_left = 0;
    if (until_gone != 0) {
        for (std::uint8_t t : kinds_[static_cast<std::size_t>(until_gone)].tiles) target_left += s.present[t];
    }
    // Usually every free tile; when the game goes on from where it ended,
    // only those that may go now.
    (look_at != nullptr ? *look_at : s.free).for_each([&](int t) { queue[tail++] = static_cast<std::uint8_t>(t); });
    const Neighbours* around = neighbours().data();
    const std::uint16_t* kind_of = board_.kind.data();
    bool* present = s.present.data();
    std::uint8_t* free_or_gone = s.free_or_gone.data();
    for (;;) {
        std::array<int, 2> take{};
        int n_take = 0;
        if (head == tail) {
            if (n_held == 0 && top_held == held.size()) {
                break;
            }
            // Nothing else can go: the kind of the latest tile held back
            // starts, and its other tiles held back go on the queue.
            const int t = top_held < held.size() ? held[top_held++] : held[--n_held];
            const int k = kind_of[t];
            if (!started[static_cast<std::size_t>(k)]) {
                started[static_cast<std::size_t>(k)] = true;
                if (keep_first_alone && free_.free_count(k) >= 2) {
                    first_alone_[static_cast<std::size_t>(k)] = s;
                }
            }
            for (std::size_t i = n_held; i-- > 0;) {
                if (kind_of[held[i]] == k) {
                    queue[tail++] = held[i];
                    held[i] = held[--n_held];
                }
            }
            for (std::size_t i = top_held; i < held.size(); ++i) {
                if (kind_of[held[i]] == k) {
                    queue[tail++] = held[i];
                    held[i] = held[top_held++];
                }
            }
            take[n_take++] = t;
        } else {
            const int t = queue[head++];
            if (!present[t] || kind_of[t] == frozen) {
                continue;
            }
            const int u = partner[static_cast<std::size_t>(t)];
            if (u == 0) {
                const int k = kind_of[t];
                if (free_or_gone[k] < 2) {
                    waiting.add(t);
                    continue;
                }
                if (keep_first_alone && !started[static_cast<std::size_t>(k)]) {
                    if (free_.free_count(k) < 2) {
                        held[--top_held] = static_cast<std::uint8_t>(t);
                    } else {
                        held[n_held++] = static_cast<std::uint8_t>(t);
                    }
                    continue;
                }
                take[n_take++] = t;
            } else if (s.free.has(u) && present[u]) {
                take[n_take++] = t;
                take[n_take++] = u;
            } else {
                continue;
            }
        }
        for (int i = 0; i < n_take; ++i) {
            const int t = take[static_cast<std::size_t>(i)];
            present[t] = false;
            s.free.remove(t);
            const Neighbours& n = around[t];
            for (std::size_t j = 0; j < n.count; ++j) {
                const Neighbour& slot = n.of[j];
                const int q = slot.place;
                if (present[q] && !s.free.has(q) && !present[slot.top] && (!present[slot.left] || !present[slot.right])) {
                    s.free.add(q);
                    queue[tail++] = q;
                    const int k = kind_of[q];
                    if (++free_or_gone[k] == 2) {
                        (waiting & of_kind_[static_cast<std::size_t>(k)]).for_each([&](int w) {
                            waiting.remove(w);
                            queue[tail++] = static_cast<std::uint8_t>(w);
                        });
                    }
                }
            }
        }
        s.left -= n_take;
        if (until_gone != 0 && kind_of[take[0]] == until_gone && (target_left -= n_take) == 0) {
            return true;
        }
    }
    return s.left == 0;
}

bool ExactSolver::goes_alone_now(int k) const {
    // Whether a tile of kind k could go alone where the looser game stopped.
    if (looser_.free_or_gone[static_cast<std::size_t>(k)] < 2) {
        return false;
    }
    for (std::uint8_t t : kinds_[static_cast<std::size_t>(k)].tiles) {
        if (looser_.present[t] && looser_.free.has(t)) {
            return true;
        }
    }
    return false;
}

bool ExactSolver::looser_game_clears_here() {
    start_looser();
    ++here_games_;
    return play_looser(looser_, partner_, true);
}

bool ExactSolver::looser_game_clears_settled(int k, int split) {
    // The looser game of this board with kind k's split settled so may start
    // where the game of the board (looser_game_clears_here, which cleared)
    // stood just before k's first tile went.  When all four are free there,
    // both pairs go at once and the rest of that game follows.
    const LooserState& from = first_alone_[static_cast<std::size_t>(k)];
    const Kind& kind = kinds_[static_cast<std::size_t>(k)];
    if (std::all_of(kind.tiles.begin(), kind.tiles.end(), [&](std::uint8_t t) { return from.free.has(t); })) {
        return true;
    }
    // The game with the split settled does what the game with the kind's
    // tiles kept back does, whichever split, and goes on from where that
    // one ends with the kind's tiles: that part is played once for the
    // three splits.
    if (kept_back_kind_ != k || kept_back_game_ != here_games_) {
        kept_back_ = from;
        play_looser(kept_back_, partner_, false, 0, k);
        kept_back_kind_ = k;
        kept_back_game_ = here_games_;
    }
    // There only the split's pairs can go: when both or neither of them
    // can, that settles it.
    const Split pairs = split_of(kind.tiles, split);
    const PositionSet& free = kept_back_.free;
    const bool first_goes = free.has(pairs.t[0]) && free.has(pairs.t[1]);
    const bool second_goes = free.has(pairs.t[2]) && free.has(pairs.t[3]);
    if (first_goes == second_goes) {
        return first_goes;
    }
    settle(k, split);
    looser_ = kept_back_;
    const PositionSet free_of_kind = of_kind_[static_cast<std::size_t>(k)] & looser_.free;
    const bool cleared = play_looser(looser_, partner_, false, k, 0, &free_of_kind);
    unsettle(k);
    return cleared;
}

bool ExactSolver::looser_game_clears_with(Levels chosen, int kind, int split) {
    // Only the chosen splits (and kind's split when given) are settled.  The
    // looser game with fewer splits settled could have played every pair
    // taken so far, so it may as well start from the board as it is.
    looser_partner_ = start_partner_;
    for (Levels c = chosen; c != 0; c &= c - 1) {
        const int i = std::countr_zero(c);
        pair_up(looser_partner_, level_kind_[static_cast<std::size_t>(i)], level_split_[static_cast<std::size_t>(i)]);
    }
    if (kind != 0) {
        pair_up(looser_partner_, kind, split);
    }
    // At the end of a node, whose own looser game cleared, that game with
    // fewer splits settled clears too: with kind's split settled as well, it
    // clears once kind's tiles are gone.
    start_looser();
    return play_looser(looser_, looser_partner_, false, kind);
}

ExactSolver::Levels ExactSolver::stuck_levels(Levels chosen) const {
    // A chosen split all four of whose tiles the looser game still took is
    // not to blame: without it the same tiles go and the same stay stuck.
    Levels stuck = 0;
    for (Levels c = chosen; c != 0; c &= c - 1) {
        const int i = std::countr_zero(c);
        for (std::uint8_t t : kinds_[level_kind_[static_cast<std::size_t>(i)]].tiles) {
            if (looser_.present[t]) {
                stuck |= Levels{1} << i;
                break;
            }
        }
    }
    return stuck;
}

ExactSolver::Levels ExactSolver::blame(int kind, int split) {
    if (kind != 0 && (never_[static_cast<std::size_t>(kind)] & (1u << split)) != 0) {
        return 0;
    }
    if (kind != 0) {
        // A split ruled out by a lesson: the lesson tells the choices.
        const std::int32_t lesson = ruled_by_[static_cast<std::size_t>(kind)][static_cast<std::size_t>(split)];
        Levels blamed = 0;
        if ((ruled_out_[static_cast<std::size_t>(kind)] & (1u << split)) != 0 && lesson >= 0 &&
            lesson_levels(lesson, kind, blamed)) {
            return blamed;
        }
    }
    const Levels found = blame_by_play(kind, split);
    learn(found, kind, split);
    return found;
}

ExactSolver::Levels ExactSolver::blame_by_play(int kind, int split) {
    // The splits chosen so far, plus kind's split when given, lose in the
    // looser game.  Keep only the choices that game needs to
    // lose, dropping the latest first so that the blame falls as far back as
    // it can.
    Levels blamed = all_levels();
    if (looser_game_clears_with(blamed, kind, split)) {
        return blamed;   // lost for reasons the looser game does not see
    }
    // Leaving a level out only lets its kind's tiles go alone: the game
    // goes on from where it got stuck, or stays stuck when none of them can
    // go there, and is put back when it then clears.
    blamed = stuck_levels(blamed);
    for (int i = level_count_ - 1; i >= 0; --i) {
        const Levels without = blamed & ~(Levels{1} << i);
        if (without == blamed) {
            continue;
        }
        const int k = level_kind_[static_cast<std::size_t>(i)];
        for (std::uint8_t t : kinds_[static_cast<std::size_t>(k)].tiles) looser_partner_[t] = 0;
        // Only the kind's free tiles are new to the game where it stopped:
        // they go alone, or wait for a second tile of their kind.
        const PositionSet now_alone = of_kind_[static_cast<std::size_t>(k)] & looser_.free;
        if (!goes_alone_now(k)) {
            looser_.waiting |= now_alone;
            blamed = stuck_levels(without);
            continue;
        }
        looser_kept_ = looser_;
        if (!play_looser(looser_, looser_partner_, false, kind, 0, &now_alone)) {
            blamed = stuck_levels(without);
        } else {
            looser_ = looser_kept_;
            pair_up(looser_partner_, k, level_split_[static_cast<std::size_t>(i)]);
        }
    }
    return blamed;
}

void ExactSolver::learn(Levels blamed, int kind, int split) {
    const int size = std::popcount(blamed) + (kind != 0);
    if (size == 1 && kind != 0) {
        never_[static_cast<std::size_t>(kind)] |= static_cast<std::uint8_t>(1u << split);
        return;
    }
    if (lesson_count_ == kMaxLessons || size < 2 || size > static_cast<int>(kLessonSize)) {
        return;
    }
    const auto id = static_cast<std::int32_t>(lesson_count_++);
    Lesson& l = lessons_[static_cast<std::size_t>(id)];
    l.size = 0;
    // The split being ruled out first, then the levels latest first: the
    // two watched are the first to be undone on the way back.
    if (kind != 0) {
        l.split[l.size++] = literal(kind, split);
    }
    for (int i = kMaxLevels - 1; i >= 0; --i) {
        if ((blamed >> i) & 1u) {
            l.split[l.size++] = literal(level_kind_[static_cast<std::size_t>(i)], level_split_[static_cast<std::size_t>(i)]);
        }
    }
    l.watch = {0, 1};
    for (std::size_t w = 0; w < 2; ++w) {
        const std::size_t entry = 2 * static_cast<std::size_t>(id) + w;
        std::int32_t& head = watch_head_[l.split[w]];
        watch_next_[entry] = head;
        head = static_cast<std::int32_t>(entry);
    }
}

void ExactSolver::rule_out(int k, int s, std::int32_t reason) {
    std::uint8_t& bits = ruled_out_[static_cast<std::size_t>(k)];
    if ((bits & (1u << s)) != 0) {
        return;
    }
    ruled_[ruled_length_++] = {static_cast<std::uint8_t>(k), bits};
    bits = static_cast<std::uint8_t>(bits | (1u << s));
    ruled_by_[static_cast<std::size_t>(k)][static_cast<std::size_t>(s)] = reason;
}

void ExactSolver::assign(int k, int s) {
    settle(k, s);
    // Every lesson watching (k, s) watches another split instead, or, when
    // all its other splits are settled so, rules out the other watched one
    // (or, settled so too, finds this line lost).
    const std::uint8_t* settled = slot_split_.data();
    auto settled_so = [&](std::uint8_t lit) { return settled[lit >> 2] == (lit & 3u); };
    std::int32_t* link = &watch_head_[literal(k, s)];
    while (*link >= 0) {
        const std::int32_t entry = *link;
        const std::int32_t following = watch_next_[static_cast<std::size_t>(entry)];
        if (following >= 0) {
            // The lessons are scattered: ask for the next one early.
            __builtin_prefetch(&lessons_[static_cast<std::size_t>(following) / 2]);
        }
        Lesson& l = lessons_[static_cast<std::size_t>(entry) / 2];
        const std::size_t w = static_cast<std::size_t>(entry) % 2;
        const std::size_t other = l.watch[1 - w];
        std::size_t next = l.size;
        for (std::size_t i = 0; i < l.size; ++i) {
            if (!settled_so(l.split[i]) && i != l.watch[0] && i != l.watch[1]) {
                next = i;
                break;
            }
        }
        if (next < l.size) {
            // Move this watch to the split at `next`.
            *link = following;
            l.watch[w] = static_cast<std::uint8_t>(next);
            std::int32_t& head = watch_head_[l.split[next]];
            watch_next_[static_cast<std::size_t>(entry)] = head;
            head = entry;
            continue;
        }
        const std::uint8_t lit = l.split[other];
        if (settled[lit >> 2] == 0) {
            rule_out(kind_of_slot_[lit >> 2], lit & 3, entry / 2);
        } else if (settled_so(lit) && broken_ < 0) {
            broken_ = entry / 2;
        }
        link = &watch_next_[static_cast<std::size_t>(entry)];
    }
}

bool ExactSolver::lesson_levels(int lesson, int kind, Levels& blamed) const {
    // The levels that chose the lesson's other splits; false when one of
    // them was settled without a choice.
    const Lesson& l = lessons_[static_cast<std::size_t>(lesson)];
    blamed = 0;
    for (std::size_t i = 0; i < l.size; ++i) {
        const int k = kind_of_slot_[l.split[i] >> 2];
        if (k == kind) continue;
        const int level = level_of_kind_[static_cast<std::size_t>(k)];
        if (level < 0) return false;
        blamed |= Levels{1} << level;
    }
    return true;
}

std::array<std::uint64_t, 4> ExactSolver::key() const {
    return {present_.words[0], present_.words[1], present_.words[2] | (codes_[1] << 17) | (stamp_ << 32), codes_[0]};
}

bool ExactSolver::known_lost(Levels& blamed) const {
    const std::array<std::uint64_t, 4> k = key();
    const std::uint64_t h = mix(k[0] ^ mix(k[1] ^ mix(k[2] ^ mix(k[3]))));
    const std::uint64_t s = h & table_mask_ & ~std::uint64_t{3};
    for (std::uint64_t i = 0; i < 4; ++i) {
        const Entry& e = table_[s + i];
        if (((e.key[0] ^ k[0]) | (e.key[1] ^ k[1]) | (e.key[2] ^ k[2]) | (e.key[3] ^ k[3])) != 0) {
            continue;
        }
        // The kinds with tiles left have the same splits here (the key says
        // so); find the levels that chose them.  A kind with no tiles left
        // may have been split otherwise on this line: then blame them all.
        blamed = 0;
        for (std::uint64_t slots = e.blamed; slots != 0; slots &= slots - 1) {
            const int kind = kind_of_slot_[static_cast<std::size_t>(std::countr_zero(slots))];
            const int level = level_of_kind_[static_cast<std::size_t>(kind)];
            if (level < 0 || kinds_[static_cast<std::size_t>(kind)].remaining == 0) {
                blamed = all_levels();
                break;
            }
            blamed |= Levels{1} << level;
        }
        return true;
    }
    return false;
}

void ExactSolver::remember_lost(Levels blamed) {
    const std::array<std::uint64_t, 4> k = key();
    const std::uint64_t h = mix(k[0] ^ mix(k[1] ^ mix(k[2] ^ mix(k[3]))));
    const std::uint64_t s = h & table_mask_ & ~std::uint64_t{3};
    std::uint64_t victim = s + (nodes_ & 3);
    for (std::uint64_t i = 0; i < 4; ++i) {
        if ((table_[s + i].key[2] >> 32) != stamp_) {
            victim = s + i;
            break;
        }
    }
    std::uint64_t slots = 0;
    for (Levels c = blamed; c != 0; c &= c - 1) {
        slots |= std::uint64_t{1} << kinds_[level_kind_[static_cast<std::size_t>(std::countr_zero(c))]].code_slot;
    }
    table_[victim] = {k, slots};
}

std::chrono::nanoseconds ExactSolver::now() const {
    if (clock_ != nullptr) {
        return clock_();
    }
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

bool ExactSolver::out_of_budget() {
    ++nodes_;
    if (max_nodes_ != 0 && nodes_ > max_nodes_) {
        aborted_ = true;
    } else if (timed_ && (nodes_ & 255) == 0 && now() >= deadline_) {
        aborted_ = true;
    }
    return aborted_;
}

ExactSolver::Outcome ExactSolver::node() {
    const std::size_t mark = trail_length_;
    const std::size_t ruled_mark = ruled_length_;
    auto lost = [&](Levels blamed) {
        undo_ruled(ruled_mark);
        undo_to(mark);
        broken_ = -1;
        return Outcome{false, blamed};
    };
    propagate();
    if (broken_ >= 0) {
        // The splits settled on this line complete a lesson.
        Levels blamed = 0;
        if (!lesson_levels(broken_, 0, blamed)) {
            blamed = all_levels();
        }
        return lost(blamed);
    }
    if (tiles_left_ == 0) {
        return {true, 0};
    }
    Levels known = 0;
    if (out_of_budget() || known_lost(known)) {
        return lost(aborted_ ? all_levels() : known);
    }
    if (!looser_game_clears_here()) {
        const Levels blamed = blame(0, 0);
        remember_lost(blamed);
        return lost(blamed);
    }
    // Of the open kinds with free tiles, the one with the fewest splits left
    // is settled here.  A split is left unless a lesson or the looser game
    // rules it out; once ruled out it stays so further down this line.
    int best = 0;
    int best_count = 4;
    int best_free = 0;
    std::array<int, 3> best_splits{};
    std::array<int, 3> best_ruled_out{};
    auto try_kind = [&](int k) {
        const Kind& kind = kinds_[static_cast<std::size_t>(k)];
        // Splits that take a pair at once come first.
        std::array<int, 3> order{1, 2, 3};
        std::array<int, 4> rank{};
        for (int s = 1; s <= 3; ++s) {
            const Split split = split_of(kind.tiles, s);
            const PositionSet& f = free_.free();
            rank[static_cast<std::size_t>(s)] =
                (f.has(split.t[0]) && f.has(split.t[1])) + (f.has(split.t[2]) && f.has(split.t[3]));
        }
        for (std::size_t i = 1; i < 3; ++i) {
            for (std::size_t j = i; j > 0 && rank[static_cast<std::size_t>(order[j - 1])] < rank[static_cast<std::size_t>(order[j])]; --j) {
                std::swap(order[j - 1], order[j]);
            }
        }
        std::array<int, 3> splits{}, ruled_out{};
        int count = 0, out = 0;
        for (int s : order) {
            bool ok = ((ruled_out_[static_cast<std::size_t>(k)] | never_[static_cast<std::size_t>(k)]) & (1u << s)) == 0;
            if (ok) {
                ok = looser_game_clears_settled(k, s);
                if (!ok) {
                    rule_out(k, s, -1);
                }
            }
            if (ok) {
                splits[static_cast<std::size_t>(count++)] = s;
            } else {
                ruled_out[static_cast<std::size_t>(out++)] = s;
            }
        }
        const int n_free = free_.free_count(k);
        if (count < best_count || (count == best_count && n_free > best_free)) {
            best = k;
            best_count = count;
            best_free = n_free;
            best_splits = splits;
            best_ruled_out = ruled_out;
        }
    };
    std::array<bool, kMaxKinds + 1> seen{};
    free_.pairable().for_each([&](int t) {
        const int k = board_.kind[static_cast<std::size_t>(t)];
        if (best_count <= 1 || partner_[static_cast<std::size_t>(t)] != 0 || seen[static_cast<std::size_t>(k)]) {
            return;
        }
        seen[static_cast<std::size_t>(k)] = true;
        try_kind(k);
    });
    if (best == 0) {
        // Nothing can be taken and nothing settled (the looser game saw it
        // too, so this is not reached in practice).
        remember_lost(all_levels());
        return lost(all_levels());
    }
    Levels blamed = 0;
    const int level = level_count_;
    const Levels here = Levels{1} << level;
    for (int i = 0; i < best_count; ++i) {
        const int split = best_splits[static_cast<std::size_t>(i)];
        level_kind_[static_cast<std::size_t>(level)] = static_cast<std::uint8_t>(best);
        level_split_[static_cast<std::size_t>(level)] = static_cast<std::uint8_t>(split);
        ++level_count_;
        level_of_kind_[static_cast<std::size_t>(best)] = static_cast<std::int8_t>(level);
        const std::size_t ruled_here = ruled_length_;
        assign(best, split);
        const Outcome o = node();
        if (o.won) {
            return o;
        }
        unsettle(best);
        undo_ruled(ruled_here);
        level_of_kind_[static_cast<std::size_t>(best)] = -1;
        --level_count_;
        if (aborted_) {
            return lost(all_levels());
        }
        if ((o.blame & here) == 0) {
            // This choice was not to blame: the others cannot help either.
            remember_lost(o.blame);
            return lost(o.blame);
        }
        blamed |= o.blame & ~here;
    }
    // The splits ruled out share the blame.
    for (int i = 0; i < 3 - best_count; ++i) {
        blamed |= blame(best, best_ruled_out[static_cast<std::size_t>(i)]);
    }
    learn(blamed, 0, 0);
    remember_lost(blamed);
    return lost(blamed);
}

}  // namespace kestrin
