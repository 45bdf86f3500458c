// The card table for the whole run: the deal and its players, the settings,
// and every frame the table shows (the table itself, one per card, the name
// plates, the control marker, the "PASS" boxes, the deck and the score
// sheet).  The screen modules share this one record.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "toolkit/frames.hpp"
#include "zank/game.hpp"
#include "zank/screen/pace.hpp"
#include "zank/settings.hpp"

namespace zank {

// The deck position, where the deal starts and the cut card is shown.
inline constexpr std::int16_t kDeckX = 125, kDeckY = 125;
// Every card frame is 91 x 100 pixels.
inline constexpr std::int16_t kCardWidth = 91, kCardHeight = 100;

struct Table {
    Game game;
    // The settings record as read (or the defaults); the options window
    // edits it and saves it.
    Settings settings;
    bool settings_read = false;
    // The settings file was damaged; it was kept aside as "zank.usr.bad"
    // (when it could not be, it is left as it is and not written over).
    bool settings_damaged = false;
    bool settings_kept_aside = false;
    // "/NOMUSIC" turned the music off for this run only: SAVE keeps the
    // music setting of the file unless the MUSIC window is used.
    bool music_off_for_run = false;
    // The computer seats' pace in this run, and the one SAVE writes (the
    // --pace switch and a headless run's fast default count for the run
    // only, unless the pace window is used).
    Pace pace = Pace::Normal;
    Pace saved_pace = Pace::Normal;
    // The file of the computer players' kinds was damaged (every seat then
    // plays the classic way); it could not be kept aside, and so it is not
    // written over.
    bool player_kinds_damaged = false;
    bool player_kinds_stuck = false;
    // The statistics file is damaged and could not be kept aside (it is
    // then left alone); a failed write of it was told.
    bool stats_stuck = false;
    bool stats_failure_told = false;
    // AUTO runs; AUTO played a part of the current deal (the seats people
    // play do not count it in the statistics).
    bool auto_running = false;
    bool auto_in_deal = false;

    // The full-screen frame at the bottom of the stack that holds the
    // command buttons' click areas.
    toolkit::Frame* frame = nullptr;
    toolkit::ClickArea* game_number_area = nullptr;
    std::array<toolkit::ClickArea*, 10> button_areas{};

    // Card c's frame while it lies in a hand (null otherwise).
    std::array<toolkit::Frame*, 53> hand_frames{};
    // The cards of the table play, left to right.
    std::vector<toolkit::Frame*> centre_frames;
    toolkit::Frame* deck = nullptr;
    // The deck's back as a screen image, copied to every face-down slot.
    std::vector<std::uint8_t> back_image;

    std::array<toolkit::Frame*, 4> plates{};
    std::array<toolkit::Frame*, 4> pass_boxes{};
    // The seat whose "PASS" box HELP shows for a moment (0: none).
    int help_pass_seat = 0;
    toolkit::Frame* marker = nullptr;
    toolkit::Frame* score_sheet = nullptr;

    // The blinking task is on; the seat whose plate it has hidden (0: none).
    bool blinking = false;
    int hidden_plate = 0;

    // SORT's next order: 0 number, 1 suggested sets, 2 strength.
    int next_sort = 0;
};

Table& table();

// Seat s's frame slot in the 4-element arrays.
inline std::size_t seat_index(int seat) { return static_cast<std::size_t>(seat - 1); }

// The corner of slot `slot` (1-based) of a seat's hand, by the slot rule.
struct Point {
    std::int16_t x = 0, y = 0;
};
Point slot_corner(const Player& p, int slot);
// Where a selected card of that slot lies: toward the centre of the table.
Point raised_corner(const Player& p, int slot);
// The name plate's corner.
Point plate_corner(const Player& p);

// The card shown by a frame of a hand, or 0.
Card card_of_frame(const toolkit::Frame* f);
// The seat whose hand holds the card, or 0.
int seat_holding(Card c);

}  // namespace zank
