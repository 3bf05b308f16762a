// The end of a mission: the result screen (screen 11), a picture of victory
// or defeat for the own side with a cheer or a traitor's line, and the
// statistics screen (screen 13) with the side's flag, the counts and their
// points, the scores and the mission's duration, whose continue button
// leads to the campaign's next step.
#pragma once
#include <cstdint>
#include "platform/types.h"

constexpr std::uint8_t MISSION_RESULT_SCREEN = 11;
constexpr std::uint8_t STATISTICS_SCREEN = 13;

// code 0 won, 1 lost.
void open_mission_result(int code);
void paint_mission_result();
void mission_result_input(int slot, int id, int event);

void open_mission_statistics();
void paint_mission_statistics();
void mission_statistics_input(int slot, int id, int event);
void animate_statistics_flag();  // the screen's timer, every 30 ms

// The flag's state, for the tests.
extern std::int16_t flag_y;
extern std::uint8_t flag_frame;
extern std::uint8_t flag_arrived;
// The mission's score has been added to the campaign's by this screen.
extern std::uint8_t statistics_score_added;

// Both screens' raw input: a left-button release frees the cursor's clip.
void end_screen_mouse(std::uint32_t message, plat::WParam, plat::LParam);
// The own side as both screens draw it: 1 French, any other side British.
int end_screen_side();
