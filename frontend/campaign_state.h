// Campaign bytes of the front end that the save carries.
#pragma once
#include <array>
#include <cstdint>

extern std::uint8_t campaign_start_flag;
extern std::uint8_t mission_result;
// One byte per skill: the skill book's page was shown.
extern std::array<std::uint8_t, 17> skill_book_pages_seen;
