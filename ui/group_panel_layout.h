// Where the group panel puts its members: the window's size and grid for a
// layout and a member count, and the place of member k's cell and of each
// element inside a cell.
#pragma once

struct group_panel_geometry {
  bool vertical = false;  // 88 x 144 cells (layouts 1 and 3), else 144 x 72
  int columns = 0, rows = 0;
  int width = 0, height = 0;
};

struct panel_point {
  int x = 0, y = 0;
};

// The elements of a cell, by their offsets inside it.
struct group_cell_places {
  panel_point frame, portrait, heart, activity, gauge, fire_button, follow_button;
};

// Layout 0..3 (any other value counts as 0) for n members.
group_panel_geometry group_panel_geometry_for(int layout, int n);
// The top-left corner of member k's cell: members fill the grid column by
// column.
panel_point group_cell_origin(const group_panel_geometry& g, int k);
const group_cell_places& group_cell_places_for(bool vertical);
// Members that get controls: window 1's range holds 252 besides its caption
// buttons, three a member (more than the people slots of one side hold).
constexpr int group_panel_members_with_controls = 84;

// Member k's three controls. The first ten members have the ids 50 + k
// (auto-fire), 60 + k (follow-me) and 2k + 1 (portrait); past them 50 + k
// would reach the follow-me ids and 2k + 1 the auto-fire ones, so later
// members take ids in blocks of their own.
enum class member_control { fire, follow, portrait };
int group_member_control_id(member_control kind, int k);
// The member and kind of a control id; false for an id that is no member's.
bool group_member_of_control(int id, member_control* kind, int* k);
