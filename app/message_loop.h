// The program entry and its message loop.
#pragma once
#include <cstdint>
#include <string>
#include "platform/types.h"

extern std::uint32_t last_frame_tick;   // multimedia clock at the last game tick of the loop
extern std::int32_t idle_scroll_count;  // idle passes while the view scrolls
constexpr std::uint32_t GAME_TICK_MS = 50;

int win_main(plat::Hinstance instance, plat::Hinstance previous, const std::string& command_line, int show_command);
// Runs the loop until the quit message; its parameter is the result.
int run_message_loop();
// One pass of the loop: takes one message or, on an empty queue, does the
// idle work and the game tick, then waits. 0 when the quit message came
// (*exit_code receives its parameter), else 1.
int message_loop_pass(int* exit_code);
int idle_work();
