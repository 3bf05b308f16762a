// Bytes of the unit update that level start clears.
#pragma once
#include <cstdint>

extern std::uint8_t target_search_state;
extern std::uint8_t unit_update_mode;
extern std::uint8_t unit_alert_flag;
// The skill marker shown on the active skill, and a skill command waiting
// for its target; both saved with the game.
extern std::uint8_t active_skill_marker;
extern std::uint8_t pending_skill_command;
// 0 until an own unit first reaches a unit it was sent to; the exit zone of
// a campaign level counts only after that.
extern std::uint8_t first_contact_made;
