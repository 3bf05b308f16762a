// The skill bar of the game screen as the control layer reads it.
#pragma once
#include <array>
#include <cstdint>

// The skill each skill-bar button (user ids 11 to 20) holds, 200 for none.
extern std::array<std::uint8_t, 10> skill_button_skills;
