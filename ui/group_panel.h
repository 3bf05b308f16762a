// The group panel (floating window 1, "GROUPE"): one cell per party member
// with its portrait (in colour when selected), a heart that empties with
// lost health, an icon of what it is doing, a reload gauge, an auto-fire
// button and a follow-me button (their ids by the member's place on the
// panel, group_member_control_id). Clicking a portrait selects the member,
// a right click shows it in the character window.
#pragma once
#include <cstdint>

#include "platform/types.h"
#include "ui/group_panel_layout.h"

constexpr int group_panel_window = 1;

// The unit the view follows, chosen with a follow-me button or by the
// world step; -1 none.
extern std::int32_t followed_unit;

// open_group_panel (ui/panel_openers.h) builds the member list, then
// creates and draws window 1.
// The draw, control-event and key handlers of window 1.
void paint_group_panel();
void group_panel_input(int slot, int user_id, int event);
void group_panel_keys(std::uint32_t message, plat::WParam wparam, plat::LParam lparam);

// One indicator of one member, drawn and presented; nothing for a unit that
// is not a member or while window 1 does not exist. Health and activity
// are not drawn while the game is paused.
void draw_member_health(int unit);
void draw_member_activity(int unit);
// percent 0, 20, 40, 60 or 80 picks a gauge; any other value draws nothing
// but the gauge's place is still presented.
void draw_member_reload(int unit, int percent);
// Member k's gauge from its own reload counter.
void draw_member_reload_for(int k);
// The gauge a member shows for a reload percent: -1 for none.
int reload_gauge_frame(int fire_at_will, int weapon_kind, int percent);
// The percent member k's gauge shows (0, 20, 40, 60 or 80).
int member_reload_percent(int unit);
// The heart's emptied rows for a health of a maximum, 0..27.
int heart_empty_rows(int health, int maximum);
// The activity icon of a unit's action.
int activity_frame(int action, int weapon_kind, int melee_kind);
// The id of a unit's auto-fire or follow-me button (or portrait area) on
// the panel, by the unit's place in party_member_list; -1 for a unit that
// is no member with controls.
int member_button_id(member_control kind, int unit);
// A unit's auto-fire or follow-me button shown down or up and presented;
// nothing for a unit that is no member or while window 1 does not exist.
void show_member_button(member_control kind, int unit, bool down);
// Every member's selection frame and portrait, then the whole window
// presented; nothing when window 1 does not exist or the game is paused.
void draw_group_panel_frames();
