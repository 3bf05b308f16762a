// The orders screen: a mission's briefing with its map picture and tracks,
// the orders or the objectives text (with the characters recommended for
// the mission), and the spoken briefing; on the home fort the commander's
// plan of the fort. Shown full screen (screen mode 12) before a mission, or
// as floating window 4 "Ordres" over the game, the character sheet or the
// party selection.
#pragma once
#include <array>
#include <cstdint>

#include "missions/mission_flags.h"  // objectives_shown
#include "world/unit_record.h"

constexpr std::uint8_t ORDERS_SCREEN = 12;
constexpr int orders_floating_window = 4;
constexpr int orders_full_screen = 100;
// Who opened window 4.
enum : std::uint8_t {
  ORDERS_FROM_GAME = 1,
  ORDERS_FROM_CHARACTER_SHEET = 2,
  ORDERS_FROM_PARTY_SELECTION = 3,
  ORDERS_BACK_TO_CHARACTER_SHEET = 10,
};

extern std::int32_t orders_window;               // 4 or 100
extern std::uint8_t orders_caller;               // window 4's opener; 0 full screen; 9 and 10 set by other screens
extern std::uint8_t orders_fresh_placement;      // opened with mode 3, or this opening placed the party on the fort
extern std::uint8_t orders_full_screen_pending;  // set by the full screen, used by its OK
// After the full briefing's OK (or the skill-book page it started): with no
// party slot open for volunteers the party is stowed (but in levels 11 and
// 12) and the "Choisir Groupe" message opens; the pending mark is cleared.
void finish_pending_orders();

// The next mission's party records 1 to 7, read from its level file.
extern std::array<unit_record, 7> recommended_party;

// Window 4 or 100. For 100 a mode other than 0 sizes the frame for the game
// area first; for 4 the mode is the caller. 0 when window 4 cannot be made.
int open_orders_screen(int window, int mode);
void draw_orders_screen();
void orders_command(int slot, int user_id, int event);
// Whether the map picture of a campaign level leaves its right part to the
// text (else the text stands below the map).
bool map_leaves_room(int level);
// 1 when the records were read; nothing changes otherwise.
int load_recommended_characters();
