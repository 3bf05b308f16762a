/*
 * Defines the unit update's state bytes, all zero at program start.
 */
#include "combat/unit_update_state.h"

std::uint8_t target_search_state = 0;
std::uint8_t unit_update_mode = 0;
std::uint8_t unit_alert_flag = 0;
std::uint8_t active_skill_marker = 0;
std::uint8_t pending_skill_command = 0;
