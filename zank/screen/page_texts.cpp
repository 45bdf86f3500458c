/*
 * Holds the words of the two chains of rules pages as fixed tables of title-and-text pairs, handed
 * out as spans in the order the pages are turned. show_pages in rules_pages.cpp starts at the
 * first entry, offers next while another entry follows and back after the first one. The array
 * order is therefore the page order, and the array size is the page count. write_page_text draws
 * each text, wrapping it within the page's margins.
 */
#include "zank/screen/page_texts.hpp"

#include <array>

namespace zank {

namespace {

// Six pages on the game itself; only the first has an empty title, which is drawn as the large
// program title. Every { and [ needs its closing } or ], because write_page_text stops drawing the
// rest of a page at an unclosed one. A highlighted piece may carry its own trailing space, as
// "{(Doubled) }" does, because the plain text after it starts right where it ends. The 39 points
// on the payment page follow from its own rule: 13 cards held, times three for still holding all
// 13.
constexpr std::array<PageText, 6> kRules = {{
    {"",
     "{Zank} is a climbing card game: every play must top the one before it. "
     "Four players share one pack of 52 cards, thirteen each, and play for "
     "money kept as points.\n\n"
     "The {object} of every deal is to be the {first to play out all of your "
     "cards}. That alone is not the whole story: the cards left in the other "
     "hands decide how much you win, so the best deals leave the other "
     "players holding {many cards}.\n\n"
     "The first player whose running total passes the {goal} wins the "
     "match, and a new match begins.\n\n"
     "Click {next} to read on, {back} to turn back and {exit} to return to "
     "the table."},
    {"The Game",
     "Play goes {counter-clockwise}: from the bottom hand to the right, to "
     "the top, to the left and back to the bottom.\n\n"
     "The player holding the {Three of Diamonds} leads first, with that card "
     "alone or in a set. A lead may be a {singleton}, a {pair}, {triplets} "
     "or a {five-card poker hand}.\n\n"
     "Each following player must play {higher} with the {same number of "
     "cards}, or pass.\n\n"
     "For example, on the pair of sixes of clubs and diamonds a player may "
     "put the six of hearts with the six of spades, or any higher pair, such "
     "as two nines. A single card or triplets may not be played on it."},
    {"The Game (continued..)",
     "A player who passes may still play when the turn comes round again. "
     "The round goes on until the {highest set} has been played or "
     "{everyone else has passed}.\n\n"
     "The table is then cleared and {control} returns to the player who made "
     "the last play. That player leads again and {chooses the kind of play}: "
     "singletons, pairs, triplets or five-card hands. The player in control "
     "may not pass.\n\n"
     "On the table a star beside a name marks the player in control, and "
     "the name of the player whose turn it is blinks."},
    {"Payment",
     "When a player has played the last card the deal ends, and {every pair "
     "of players settles up}: the one holding more cards pays the other one "
     "point for each card of difference.\n\n"
     "A player caught with 10 or more cards pays twice the difference "
     "{(Doubled) }and a player still holding all 13 cards pays three times "
     "{(Tripled) }. A player who holds 10 or more cards is paid only the "
     "plain difference.\n\n"
     "So the winner collects 39 points from a player who never played a "
     "card.\n\n"
     "Money is kept as {positive} and {negative} points. The score sheet "
     "shows what each player earned in the deal and the running total of "
     "the match."},
    {"Card Ranks",
     "The five-card hands, from the highest:\n\n"
     "{Straight flush}: five cards in sequence, all of one suit. "
     "Ace-two-three-four-five beats ten-jack-queen-king-ace.\n\n"
     "{Four of a kind}: four cards of one rank, played with a singleton; "
     "only the four count.\n\n"
     "{Full house}: triplets and a pair, compared by the triplets alone.\n\n"
     "{Flush}: five cards of one suit, compared by rank first (the highest "
     "card, then the next, and so on), then by the suit of the highest "
     "card.\n\n"
     "Any hand of a higher kind beats every hand of a lower kind."},
    {"Card Ranks (continued...)",
     "{Straight}: five cards in sequence of mixed suits. "
     "Ace-two-three-four-five and two-three-four-five-six count; "
     "jack-queen-king-ace-two does not.\n\n"
     "{Three of a kind}, {pairs} and {singletons} compare by rank, from the "
     "three (the lowest) up to the ace and the {two} (the highest). Among "
     "equal ranks the suits decide: {spades > hearts > clubs > diamonds}.\n\n"
     "Breaking a pair or a five-card hand to beat a singleton may win "
     "control, but it leaves more loose cards to get rid of. Keep a high "
     "card or two to take control back when you need it."},
}};

// Five pages on using the program. A [NAME] piece is drawn as a small button of fixed width, and
// one that would pass the right margin starts a new line. The option names in braces are labels of
// kEntries in options_window.cpp.
constexpr std::array<PageText, 5> kUse = {{
    {"Playing Zank",
     "A match is played to a goal of {100 points}; GOALS in the options "
     "[OPTS] changes it.\n\n"
     "You hold the bottom hand. Click a card with the {left mouse button} to "
     "select it: it moves toward the centre. Click it again to put it "
     "back.\n\n"
     "When the cards are chosen, click [PLAY] or press {F10}.\n\n"
     "To {pass}, click [PLAY] with {no card selected}. You cannot pass while "
     "you are in control."},
    {"Playing Zank (Continued...)",
     "[SORT] or {F6} orders your hand by {suit}, in {suggested sets} or by "
     "{rank}, in turn.\n\n"
     "To arrange the hand yourself, hold the {right mouse button} on a card "
     "and drag it onto another card of your hand: it takes that place.\n\n"
     "[HELP] or {F8} selects the play the computer suggests for you; {a beep "
     "means pass}.\n\n"
     "[SHOW] or {F5} shows or hides the cards of the computer players."},
    {"Playing Zank (Continued...)",
     "[GAME] or {F9} deals a new game.\n\n"
     "[SAME] or {F3} deals the same cards again, to try another way of "
     "playing them.\n\n"
     "[AUTO] or {F1} lets the computer play every seat, yours too, deal "
     "after deal. Click a mouse button to stop it.\n\n"
     "[INFO] or {F4} shows the players' {STATISTICS}, the program's "
     "information, these pages and the printing of the rules.\n\n"
     "[QUIT] or {F7} leaves the program."},
    {"Playing Zank (Continued...)",
     "[OPTS] or {F2} opens the options: the computer {PLAYERS}, the {NAMES} of the players and which "
     "seats people play, the {MOUSE} speed, the {SOUND} tone length, the "
     "{SPEAKER} on or off, the {GOALS} of a match, the {GAME LOG} and the "
     "{MUSIC}. {SAVE} keeps them for the next time.\n\n"
     "Every deal has a {game number}, shown at the bottom right of the "
     "table. Click it and type a number to play that game again, or the "
     "game of a friend, with exactly the same cards."},
    {"Computer Players",
     "{PLAYERS} in the options [OPTS] chooses, seat by seat, how the "
     "computer plays: {CLASSIC} or {STRONG}. The choice is kept at once for "
     "the next time.\n\n"
     "The {classic} player follows a fixed list of rules about which sets "
     "to keep and when to break them; to know whether a play can be beaten "
     "it looks at the other hands.\n\n"
     "The {strong} player, at each play, tries out its possible plays on "
     "many guessed deals of the cards it cannot see, guesses that agree with "
     "everything played so far, and picks the play that earns most on "
     "average. It {never looks at hidden cards}.\n\n"
     "[HELP] always suggests the classic player's play."},
}};

}  // namespace

// The spans view arrays of static storage, so they stay valid for the whole run.
std::span<const PageText> rules_page_texts() { return kRules; }
std::span<const PageText> use_page_texts() { return kUse; }

}  // namespace zank
