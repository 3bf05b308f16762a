// The title screen (screen mode 8), the hub of the front end: the two
// campaigns, loading a game, the options, the tutorial, the hall of fame,
// multiplayer and quitting; and the developer's key switches.
#pragma once
#include <cstdint>

#include "platform/types.h"

constexpr std::uint8_t TITLE_SCREEN = 8;

// Developer switches: when mission_choice_switch is 1 the campaign buttons
// first ask for a campaign or a single mission; developer_switches_armed
// (Shift+1 in developer mode) arms it.
extern std::uint8_t mission_choice_switch;
extern std::uint8_t developer_switches_armed;

void show_title_screen();  // installs the title screen and resets the front end's state
void draw_title_screen();
void title_screen_event(int slot, int user_id, int event);
void title_screen_input(std::uint32_t message, plat::WParam wparam, plat::LParam lparam);
// The tutorial level with roster hero 4 leading, on the British side.
void start_tutorial();
