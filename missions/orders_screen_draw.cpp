// Drawing the orders screen: the map picture, the orders or objectives
// text, the fort's plan with its rooms, and the characters recommended for
// the mission.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/data_files.h"
#include "app/folders.h"
#include "combat/carried_items.h"
#include "gfx/blitters.h"
#include "gfx/pcx.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "missions/briefing_tracks.h"
#include "missions/fort_plan_marks.h"
#include "missions/orders_screen.h"
#include "missions/tutorial_state.h"
#include "net/network.h"
#include "platform/files.h"
#include "resources/string_table.h"
#include "world/level_start.h"
#include "world/level_state.h"
#include "world/level_unit_names.h"
#include "world/unit_codec.h"
#include "world/unit_table.h"

std::array<unit_record, 7> recommended_party{};

namespace {

// Exclusive bound: roster ids 0 to 42 pass the test in scripted_member, 43 and above are never
// recommended.
constexpr int roster_heroes = 43;
// Byte offset in the level file where seven unit records lie back to back;
// load_recommended_characters reads them in one piece.
constexpr std::int64_t orders_draw_party_records_offset = 216536;

struct text_area {
  int x, y, width;
};

// Maps that leave room get a narrow column on their right, the others a wide box underneath. In
// window 4, levels 11 and 16 start that box ten pixels lower.
text_area mission_text_area(bool window4) {
  if (map_leaves_room(level_number)) return window4 ? text_area{350, 55, 180} : text_area{380, 70, 300};
  if (!window4) return {138, 400, 530};
  return (level_number == 11 || level_number == 16) ? text_area{80, 366, 480} : text_area{80, 356, 480};
}

// After a fresh placement the mission's own picture and text are shown even though base_mode is
// not 0.
bool on_fort_plan() { return base_mode != 0 && !orders_fresh_placement; }

// Writes the picture's path into out. The fort plan depends on side and window size, a mission
// picture on the level number and window size.
void picture_name(char* out, std::size_t n, bool window4) {
  const bool french = local_side() == 1;
  if (on_fort_plan()) {
    if (window4) std::snprintf(out, n, french ? ".\\maps\\mapfr.pcx" : ".\\maps\\mapbr.pcx");
    else std::snprintf(out, n, french ? ".\\maps\\orderfrl.pcx" : ".\\maps\\orderbrl.pcx");
    return;
  }
  if (window4) {
    // The string table may replace the path's pattern. Whatever it holds is used as a format, so
    // it must take exactly one int, the level number.
    const char* format = res::find_string(14011);
    std::snprintf(out, n, format ? format : ".\\maps\\map%d.pcx", int(level_number));
  } else {
    std::snprintf(out, n, ".\\maps\\orders%d.pcx", int(level_number));
  }
}

// Writes the commander's text first, then the room names over the plan picture that
// draw_orders_screen has already loaded.
void draw_fort_plan(int surface, bool window4) {
  const bool french = local_side() == 1;
  const int first_level = french ? 19 : 1;
  const char* side = french ? "fr" : "br";
  char kind = 'r';
  // Picks the last letter of the text's file name. For the British side, level 5 with the party
  // placed gives 'l', and without it 'r'. Level 1 gives 's' on the full screen either way, but 'l'
  // in window 4 once the party is placed.
  if (base_party_placed && (level_number != first_level || window4)) kind = 'l';
  else if (level_number == first_level) kind = 's';
  char name[64];
  std::snprintf(name, sizeof name, ".\\textfren\\level%s%c.txt", side, kind);
  const text_area area = window4  ? text_area{58, 406, 480}
                         : french ? text_area{61, 469, 700}
                                  : text_area{101, 440, 560};
  show_text_file(name, area.x, area.y, 0, surface, area.width);
  const int picture = window4 ? fort_plan_window4 : fort_plan_full_screen;
  for (const fort_plan_label& l : fort_plan_labels) {
    // Places are indexed by picture size, then by side: 0 British, 1 French.
    const fort_plan_place& at = l.places[picture][french ? 1 : 0];
    const char* text = res::find_string(l.string_id);
    if (text) draw_string(surface, text, at.x, at.y, 4, 1);
  }
}

// Task 53 passes both tests. Task 58 counts only towards showing the heading and 57 only towards
// the names, so a party whose one match is a 58 gets a heading with no names.
bool scripted_member(const unit_record& u, bool listed) {
  if (u.status != 0 || u.roster_id >= roster_heroes) return false;
  return listed ? (u.task == 53 || u.task == 57) : (u.task == 53 || u.task == 58);
}

// The name a recommended slot is listed under: a slot of the leader's own
// roster id stands for the side's hero of that voice.
void listed_name(const unit_record& u, char* out, std::size_t n) {
  // The precision cuts the name at 19 characters, which with the closing zero fits the caller's 24
  // bytes.
  std::snprintf(out, n, "%.19s", u.name);
  if (u.roster_id != unit_table[0].roster_id) return;
  // No such hero: the slot keeps its own name.
  if (const char* name = side_hero_name(u.roster_id)) std::snprintf(out, n, "%.19s", name);
}

// Below the map the text box ends above the buttons' row: the list starts
// a blank line under the objectives' text and its names fill columns down
// to the box's last line, so that nothing is drawn off the screen.
constexpr int below_map_last_row = 545, below_map_column_step = 180;

// Looks first for one member that warrants the heading and draws nothing without one. The
// objectives argument is the name of the text file already shown, needed to measure how far down
// that text reaches.
void draw_recommended_characters(int surface, const char* objectives) {
  load_recommended_characters();
  bool any = scripted_member(unit_table[0], false);
  for (const unit_record& u : recommended_party) any = any || scripted_member(u, false);
  if (!any) return;
  int x = 380, y = 300;
  bool below_map = false;
  // Level 30 must be tested first: map_leaves_room is false for it, so the next branch would put
  // its list below the map.
  if (level_number == 30) {
    x = 484;
    y = 400;
  } else if (!map_leaves_room(level_number)) {
    const text_area area = mission_text_area(false);
    x = area.x;
    // The box starts at y 400, so a text of four lines puts the heading at 400 + 15 * 5 = 475 and
    // the first name at 505.
    y = area.y + 15 * (text_file_lines(objectives, 0, area.width) + 1);
    y = std::min(y, below_map_last_row - 30 - 15);  // room for the heading and one row of names
    below_map = true;
  }
  const char* heading = res::find_string(21505);
  if (heading) draw_string(surface, heading, x, y, 0, 0);
  if (network_mode != 0) return;
  const int top = y + 30;
  y = top;
  for (const unit_record& u : recommended_party) {
    if (!scripted_member(u, true)) continue;
    // With the first name at 505 the second goes to 520; 535 + 15 would pass 545, so the third
    // starts a new column 180 to the right, back at 505.
    if (below_map && y + 15 > below_map_last_row) {
      x += below_map_column_step;
      y = top;
    }
    char name[24];
    listed_name(u, name, sizeof name);
    draw_string(surface, name, x, y, 0, 0);
    y += 15;
  }
}

// On level 2 the treasure map carried by an own person is marked on the map.
void draw_treasure_map_mark(int surface, bool window4) {
  if (level_number != 2) return;
  // Clamped so that an odd count cannot index outside unit_table.
  const int people = people_count < 0 ? 0 : (people_count > unit_slots ? unit_slots : people_count);
  for (int s = 0; s < people; ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    if (u.status != 0 || u.side != 0 || !has_item(s, 12, 0)) continue;
    // The position is fixed per window size, so a second carrier only draws over the same mark.
    blit_frame8(surface, 1, window4 ? 260 : 336, window4 ? 169 : 283, 25, 25, briefing_icons.data());
  }
}

}  // namespace

// Both mission_text_area and the place of the character list follow this table; a level not named
// here gets the box below its map.
bool map_leaves_room(int level) {
  switch (level) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 8:
    case 13:
    case 15:
    case 19:
    case 20:
    case 21:
    case 22:
    case 23:
    case 24:
    case 26:
    case 29:
    case 31:
    case 33: return true;
    default: return false;
  }
}

int load_recommended_characters() {
  if (!game_folder.empty()) plat::set_current_folder(game_folder);
  std::uint8_t records[7 * unit_record_size];
  // Read into a local buffer, so a short read returns before any record of recommended_party is
  // overwritten.
  if (read_data_bytes_quiet(mission_level_file(), orders_draw_party_records_offset, records, sizeof records) !=
      std::int64_t(sizeof records))
    return 0;
  for (int s = 0; s < 7; ++s) decode_unit(records + s * unit_record_size, recommended_party[std::size_t(s)]);
  return 1;
}

// Draws on the surface named by orders_window, which must be set beforehand. The picture goes
// first because the texts lie on it; in a network game it is all that is drawn.
void draw_orders_screen() {
  const int surface = orders_window;
  const bool window4 = surface == orders_floating_window;
  char name[64];
  picture_name(name, sizeof name, window4);
  load_pcx_picture(surface, name, 0, 0, PCX_KEEP_PALETTE | PCX_NO_PRESENT);
  if (network_mode == 0) {
    if (developer_mode != 0) {
      char label[40];
      // French levels are numbered on from the British ones: 18 is "British Level 18", 19 is
      // "French Level 1".
      if (level_number >= 19) std::snprintf(label, sizeof label, "French Level %d", int(level_number) - 18);
      else std::snprintf(label, sizeof label, "British Level %d", int(level_number));
      draw_string(surface, label, 30, 30, 0, 0);
    }
    if (on_fort_plan()) {
      draw_fort_plan(surface, window4);
    } else {
      if (tutorial_mode) std::snprintf(name, sizeof name, ".\\textfren\\tut%d.txt", int(tutorial_step));
      else
        std::snprintf(name, sizeof name, objectives_shown ? ".\\textfren\\oevel%d.txt" : ".\\textfren\\level%d.txt",
                      int(level_number));
      const text_area area = mission_text_area(window4);
      show_text_file(name, area.x, area.y, 0, surface, area.width);
      if (objectives_shown) {
        // The buffer now holds the text file just shown, not the picture, and the list measures
        // that file to place itself. Window 4 gets no list.
        if (!window4) draw_recommended_characters(surface, name);
        draw_treasure_map_mark(surface, window4);
      }
    }
  }
  save_surface(surface);
}
