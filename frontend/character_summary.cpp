/*
 * Draws the picked hero's summary box and keeps the list of skills currently shown, which the
 * character sheet fills as well. Drawing turns the cursor into a roster id, chooses a text file by
 * that id or by the mode, and in mode 10 rebuilds the skill list together with its icons and hot
 * areas. That mode reads the hero into roster_scratch, so what the scratch slot held before is
 * lost.
 */
#include "frontend/character_summary.h"

#include <cstdio>

#include "app/control_state.h"
#include "app/interface_images.h"
#include "frontend/party_selection.h"
#include "frontend/volunteers.h"
#include "gfx/blitters.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "net/network.h"
#include "resources/string_table.h"
#include "world/roster.h"
#include "world/unit_table.h"

// Entries from shown_skill_count on are -1 after a clear; before the first clear they are 0, which
// is also a skill number, so the count decides what is valid.
std::array<std::int8_t, shown_skill_slots> shown_skills{};
int shown_skill_count = 0;

namespace {

constexpr int summary_box_w = 380, summary_box_h = 50;
constexpr int skill_icon_size = 29;
constexpr int summary_skill_icon_frames = 51;
constexpr int skill_icon_areas = 10;

}  // namespace

void clear_shown_skills() {
  shown_skills.fill(-1);
  shown_skill_count = 0;
}

// A skill beyond the last slot is dropped, which keeps the count within the array.
void add_shown_skill(int skill) {
  if (shown_skill_count >= shown_skill_slots) return;
  shown_skills[std::size_t(shown_skill_count++)] = std::int8_t(skill);
}

void draw_character_summary(int mode, int present) {
  const int x = mode == 9 ? 209 : 136, y = mode == 9 ? 465 : 375;
  // With present 1 the box gets its background back first and goes to the screen at the end; with
  // other values both are left to the caller.
  if (present == 1) restore_rect(100, x, y, summary_box_w, summary_box_h, 0);
  // The picked hero's roster id: on the leader choice the cursor itself, on
  // the party selection the entry it names.
  int picked = -1;
  if (mode == 9) picked = volunteer_cursor;
  else if (mode == 10) picked = offered_volunteer(volunteer_cursor);
  char name[64];
  if (picked >= 0) std::snprintf(name, sizeof name, ".\\textfren\\summ%d.txt", picked);
  else if (mode == 9)
    std::snprintf(name, sizeof name, network_mode != 0 ? ".\\textfren\\summnet.txt" : ".\\textfren\\summary.txt");
  else std::snprintf(name, sizeof name, mode == 10 ? ".\\textfren\\summary2.txt" : ".\\textfren\\summary3.txt");
  show_text_file(name, x, y, 2, 100, 330);
  if (mode == 10) {
    // All ten areas are hidden before the hero is read, so none from the previous hero stays
    // active when nobody is picked or the read fails.
    for (int i = 0; i < skill_icon_areas; ++i) hide_control(100, 300 + i, 0);
    clear_shown_skills();
    if (picked >= 0 && read_character(picked)) {
      const unit_record& u = roster_scratch;
      int drawn = 0;
      for (int skill = 0; skill < skill_count; ++skill) {
        if (u.skill_state[skill] != 1) continue;
        add_shown_skill(skill);
        show_control(100, 300 + drawn, 0);
        const int frame = 2 * skill + 1;
        // A skill whose frame lies past the sheet gets no picture but still uses up its place.
        // Area 300 + i, entry i of the list and x 135 + 31 * i therefore stay together: the third
        // skill has area 302 and x 197.
        if (frame < summary_skill_icon_frames)
          blit_frame8(100, frame, 135 + 31 * drawn, 445, skill_icon_size, skill_icon_size, skill_buttons.data());
        ++drawn;
      }
      draw_string(100, u.name, 255, 360, 2, 4);
      if (drawn > 0) {
        const char* heading = res::find_string(20453);
        if (heading) draw_string(100, heading, 135, 420, 2, 0);
      }
    }
  }
  if (present == 1) present_rect(100, x, y, summary_box_w, summary_box_h);
}
