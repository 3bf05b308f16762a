// Campaign bytes of the front end that the save carries.
#pragma once
#include <array>
#include <cstdint>

extern std::uint8_t campaign_start_flag;
extern std::uint8_t mission_result;
// The skill-book pages shown this campaign, indexed by page (5 to 14).
extern std::array<std::uint8_t, 17> skill_book_pages_seen;
