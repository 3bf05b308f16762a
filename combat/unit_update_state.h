// Bytes of the unit update that level start clears and the game saves.
#pragma once
#include <cstdint>

// Non-zero while a parley may still start (the parley window sets it); the
// first contact with an own unit clears it. Also called parley_possible.
extern std::uint8_t target_search_state;
// While non-zero the unit update does nothing. Also called combat_suspended.
extern std::uint8_t unit_update_mode;
// 0 until the first unit of the level reaches the unit it was sent to; the
// exit zone of a campaign level counts only after that. Also called
// first_contact_made.
extern std::uint8_t unit_alert_flag;
// The skill marker shown on the active skill, and a skill command waiting
// for its target; both saved with the game.
extern std::uint8_t active_skill_marker;
extern std::uint8_t pending_skill_command;
