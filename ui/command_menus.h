// The orders and trader pop-up menus of the game screen, and recruiting.
#pragma once
#include <array>
#include <cstdint>

// Works out the texts (in the level names' buffer), the row values and the
// enable mask (command_menu_mask) of menus 2 to 7; the row count, 0 when
// the menu is not to open.
int fill_command_menu(int menu);
// Menu 7's part: 0 (mask 0xFE) when the player has no free recruit slot.
int fill_recruit_menu();
extern int command_menu_mask;
// The item kind or recruit number of each row of menus 3 to 7; row 0 is
// the way out (0).
constexpr int command_menu_rows = 22;
extern std::array<std::uint8_t, command_menu_rows> command_menu_values;
// The callback of every game-screen menu: (menu id, row or -1, kind). Kind
// 1 is ignored; every action ends the menu (the world runs again) but the
// trader's rows that open a list.
void popup_menu_command(int menu, int row, int kind);

// A soldier of type 39 to 52 recruited beside the selected unit into the
// player's first free recruit slot, for the player's gold (at least 0
// left); the other machines are told with message 171.
constexpr std::uint32_t recruit_message = 171;
void recruit_unit(int type);
void apply_remote_recruit(int unit, int type, int player_slot, std::int32_t x, std::int32_t y);
// Message 171 from a peer (10 bytes: unit, type, player slot, x, y as
// 16-bit words); false, and nothing changed, unless the slot is the
// sender's, the type a recruit's, the unit a free recruit slot of that
// player and the place on the map.
bool receive_recruit(const std::uint8_t* payload, std::uint32_t length, int sender);
