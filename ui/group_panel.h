// The group panel (floating window 1): the party's portraits, health,
// activity and the follow-me buttons (user ids 60 + slot).
#pragma once
#include <cstdint>

// The unit the view follows, chosen with a follow-me button or by the
// world step; -1 none.
extern std::int32_t followed_unit;
// Shows the member's current action in the panel. Until the panel is
// built, notes the call.
void draw_member_activity(int unit);
// Redraws every member's selection frame and portrait. Until the panel is
// built, notes the call.
void draw_group_panel_frames();
// The member's health heart and its reload gauge at a percentage of its
// reload. Until the panel draws them, each notes its call.
void draw_member_health(int unit);
void draw_member_reload(int unit, int percent);
