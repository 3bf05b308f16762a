#include "ui/help_hotspots.h"

#include "app/floating_windows.h"
#include "app/main_windows.h"
#include "frontend/character_summary.h"
#include "gfx/text.h"
#include "ui/character_window.h"
#include "ui/message_window.h"
#include "ui/panel_openers.h"
#include "world/unit_table.h"

namespace {

constexpr int help_message = 5, first_skill_help = 21;

// The entries the recorder has filled (it starts again at 0 after 30).
int recorded() {
  return help_hotspot_next < 0 ? 0 : help_hotspot_next > help_hotspot_slots ? help_hotspot_slots : help_hotspot_next;
}

bool inside(const help_hotspot& h, int x, int y) { return x >= h.x0 && x <= h.x1 && y >= h.y && y <= h.y1; }

// The first entry under the point, -1 none.
int hotspot_at(int x, int y) {
  for (int i = 0; i < recorded(); ++i)
    if (inside(help_hotspots[std::size_t(i)], x, y)) return i;
  return -1;
}

// The help of the characteristics: the fifth word has help 7, the ones
// after it one further on.
int characteristic_help(int i) { return i == 4 ? 7 : i < 4 ? i + 1 : i + 2; }

// Entry i of the character window's skill list: the skills the unit has
// (list 34) or can learn (35), in skill order; -1 past the list.
int listed_skill(int unit, int i) {
  if (unit < 0 || unit >= unit_slots || i < 0) return -1;
  const unit_record& u = unit_table[std::size_t(unit)];
  const int wanted = skills_subpage == 35 ? 99 : 1;
  int n = 0;
  for (int skill = 0; skill < skill_count; ++skill) {
    if (u.skill_state[skill] != wanted) continue;
    if (n++ == i) return skill;
  }
  return -1;
}

}  // namespace

void clear_help_hotspots() {
  help_hotspots.fill(help_hotspot{});
  help_hotspot_next = 0;
}

bool hit_test_help_hotspots(int x, int y) { return hotspot_at(x, y) >= 0; }

int help_page_y(int source, int window_y) { return source == 1 ? window_y - caption_height : window_y; }

void character_sheet_help(int i) {
  if (i < 8) {
    help_index = characteristic_help(i);
  } else {
    // The skills the sheet shows, in the order shown.
    const int k = i - 8;
    if (k >= shown_skill_count || k >= shown_skill_slots || shown_skills[std::size_t(k)] < 0) return;
    help_index = shown_skills[std::size_t(k)] + first_skill_help;
  }
  show_message_box(help_message);
}

void show_hotspot_help(int source) {
  int i = hotspot_at(mouse_x, help_page_y(source, mouse_y));
  if (i < 0) return;
  if (i > 4) ++i;  // the numbering skips 5
  if (source != 1) {
    character_sheet_help(i);
    return;
  }
  if (character_page == 0) {
    const int skill = listed_skill(character_window_unit, i);
    if (skill < 0) return;
    help_index = skill + first_skill_help;
  } else if (character_page == 1) {
    help_index = characteristic_help(i);
  }
  show_message_box(help_message);
}
