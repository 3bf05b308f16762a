/*
 * Defines the campaign bytes that the save carries, all initially zero.
 */
#include "frontend/campaign_state.h"

std::uint8_t campaign_start_flag = 0;
std::uint8_t mission_result = 0;
std::array<std::uint8_t, 17> skill_book_pages_seen{};
