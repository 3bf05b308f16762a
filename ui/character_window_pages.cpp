// The character window's pages: the name, then the skills, the
// characteristics as rows of icons with the weapon, the biography, or the
// side's gold of the bag page.
#include <algorithm>
#include <array>
#include <cstdio>

#include "app/data_files.h"
#include "app/interface_images.h"
#include "gfx/blitters.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "ui/character_pictures.h"
#include "ui/character_window.h"
#include "ui/character_window_parts.h"
#include "ui/panel_openers.h"
#include "world/level_start.h"
#include "world/unit_table.h"

namespace {

constexpr int icon = 30;  // characteristic icons, 30 x 30
constexpr int attribute_frames = 21;
constexpr int skill_icon = 29;
constexpr int skill_icon_frames = 51;
constexpr std::uint32_t weapon_record = 4740;  // 158 x 30

void text_at(int surface, int id, int x, int y, int font) { draw_string(surface, string_resource(id), x, y, font, 0); }

// One row of icons: five empty ones, then the outer layer's bar (when the
// row has one) and the base bar over it.
void attribute_row(int surface, int row, int label, int empty, int base_frame, int base, int outer_frame = -1,
                   int outer = 0) {
  // Rows are 32 pixels apart, so row 3 has its label at y 144 and its icons 15 pixels higher.
  const int y = 80 + 32 * (row - 1);
  text_at(surface, label, 255, y, 0);
  for (int k = 0; k < 5; ++k) blit_frame8(surface, empty, 345 + 32 * k, y - 15, icon, icon, attribute_pictures.data());
  // The outer bar must be drawn first, since the base bar covers its beginning. With base 40 and
  // outer 60, three outer icons are drawn and two are covered; the third shows the extra 20.
  if (outer_frame >= 0)
    draw_icon_bar(surface, outer_frame, 345, y - 15, outer, icon, 32, attribute_frames, attribute_pictures.data(),
                  attribute_pictures.size());
  draw_icon_bar(surface, base_frame, 345, y - 15, base, icon, 32, attribute_frames, attribute_pictures.data(),
                attribute_pictures.size());
}

// Gives the record in weapons.vgk; kinds 4 and 7 share one picture. Any other kind gives -1, for
// which draw_weapon leaves the place empty.
int weapon_record_of(int kind) {
  switch (kind) {
    case 1: return 0;
    case 2: return 1;
    case 3: return 2;
    case 4:
    case 7: return 3;
    case 5: return 4;
    default: return -1;
  }
}

void draw_weapon(int surface, int kind) {
  const int record = weapon_record_of(kind);
  if (record < 0) return;
  std::array<std::uint8_t, weapon_record> picture{};
  // Drawn only when the record could be read.
  if (read_data_record(".\\vgk\\weapons.vgk", picture.data(), weapon_record, std::uint32_t(record)))
    blit_frame8(surface, 0, 345, 257, 158, 30, picture.data());
}

void skill_icon_at(int surface, int frame, int x, int y) {
  // blit_frame8 isn't told how many frames the sheet has, so the range is checked here.
  if (frame >= 0 && frame < skill_icon_frames)
    blit_frame8(surface, frame, x, y, skill_icon, skill_icon, skill_buttons.data());
}

// Entry e of a skills list: the first seven in the left column, the rest in
// the right one.
struct skill_entry_place {
  int label_x, icon_x, y;
};
// Entry 8 is the second of the right column: label at x 390, icon at x 500, both taken from y 120.
skill_entry_place entry_place(int e) {
  return e < 7 ? skill_entry_place{265, 375, 90 + 30 * e} : skill_entry_place{390, 500, 90 + 30 * (e - 7)};
}

void skill_label(int surface, int skill, int x, int y) {
  // This label is written here instead of coming from string 10016, and it starts 8 pixels higher
  // than the others.
  if (skill == 16) draw_string(surface, "^Contr\xf4le des~Ratons-Laveurs^", x, y - 8, 0, 0);
  else text_at(surface, 10000 + skill, x, y, 0);
}

// Slot 0 shows the player's name, as the name panel set it; the side's hero
// (hero_name) may be another man.
void draw_name(int surface) {
  char name[21] = {};
  const char* source = character_window_unit == 0 ? player_name : unit_table[std::size_t(character_window_unit)].name;
  for (std::size_t i = 0; i < 20 && source[i] != 0; ++i) name[i] = source[i];
  draw_string(surface, name, 277, 16, 4, 1);
}

}  // namespace

void draw_character_window_page(int surface) {
  const std::uint8_t before = hotspot_recording_off;
  // Recording of help spots is switched on for the page's text, then the caller's setting is put
  // back. Calling draw_character_page_contents directly leaves that setting as it stands.
  hotspot_recording_off = 0;
  draw_character_page_contents(surface);
  hotspot_recording_off = before;
}

void draw_character_page_contents(int surface) {
  if (!window_unit_valid()) return;
  draw_name(surface);
  // Uses character_page itself, not shown_page; the default case takes 1 and everything above 3,
  // so both agree on the page.
  switch (character_page) {
    case 0: draw_skills_page(surface); return;
    case 2: {
      char file[40];
      // Roster id 12 reads .\textfren\man12.txt.
      std::snprintf(file, sizeof file, ".\\textfren\\man%d.txt",
                    int(unit_table[std::size_t(character_window_unit)].roster_id));
      show_text_file(file, 280, 50, 0, surface, 200);
      return;
    }
    case 3: {
      char text[32];
      std::snprintf(text, sizeof text, string_resource(20162), side_gold());
      draw_string(surface, text, 430, 150, 4, 0);
      return;
    }
    default: draw_characteristics_page(surface); return;
  }
}

// Fills six rows of icons and the weapon. Drawing also changes the unit: training beyond the store
// is cut in the record itself.
void draw_characteristics_page(int surface) {
  if (!window_unit_valid()) return;
  unit_record& u = unit_table[std::size_t(character_window_unit)];
  // Training counts only up to 100: the record keeps no more than that.
  if (u.strength_training > u.strength_store) u.strength_training = u.strength_store;
  if (u.shooting_training > u.shooting_store) u.shooting_training = u.shooting_store;
  // 45 of 60 gives 75; multiplying first keeps the fraction, and a maximum of 0 shows an empty row
  // instead of dividing by zero.
  const int health = u.max_health != 0 ? u.health * 100 / u.max_health : 0;
  // The stores count downwards: a store of 60 means strength 40. Training is at most the store, so
  // the outer bar ends at 100 or less.
  const int strength = 100 - u.strength_store, shooting = 100 - u.shooting_store;
  attribute_row(surface, 1, 5000, 9, 0, health);
  attribute_row(surface, 2, 5001, 10, 1, strength, 18, strength + u.strength_training);
  attribute_row(surface, 3, 5003, 11, 2, shooting, 19, shooting + u.shooting_training);
  // The sum with the bonus may pass 100; draw_icon_bar cuts it there.
  attribute_row(surface, 4, 5002, 12, 3, u.intelligence, 20,
                u.intelligence + intelligence_bonus[std::size_t(character_window_unit)]);
  attribute_row(surface, 5, 5007, 15, 6, u.experience);
  attribute_row(surface, 6, 5008, 16, 7, u.morale);
  // The weapon's label is at y 272 and its picture at 257, the same 15 pixels apart as in the rows
  // above.
  text_at(surface, 20817, 255, 80 + 32 * 6, 0);
  draw_weapon(surface, u.weapon_kind);
}

// Lists either the known skills (state 1) or those that can be learnt (state 99). Only listed
// skills advance e, so the entries follow each other without gaps.
void draw_skills_page(int surface) {
  if (!window_unit_valid()) return;
  const unit_record& u = unit_table[std::size_t(character_window_unit)];
  // The list is only drawn: the skill bar's own list is the skills code's.
  if (skills_subpage != 35) {
    text_at(surface, 20835, 265, 60, 0);
    int e = 0;
    for (int s = 0; s < skill_count; ++s) {
      if (u.skill_state[s] != 1) continue;
      const skill_entry_place p = entry_place(e++);
      skill_label(surface, s, p.label_x, p.y);
      skill_icon_at(surface, 2 * s + 1, p.icon_x, p.y - 10);
    }
    return;
  }
  text_at(surface, 20836, 265, 60, 0);
  int known = 0;
  for (int s = 0; s < skill_count; ++s) known += u.skill_state[s] == 1 ? 1 : 0;
  // One skill is allowed for each full 10 points of intelligence with its bonus: 45 + 10 allows
  // five. Once five are known, string 21946 replaces the list.
  if (known >= (u.intelligence + intelligence_bonus[std::size_t(character_window_unit)]) / 10) {
    text_at(surface, 21946, 265, 90, 0);
    return;
  }
  int e = 0;
  for (int s = 0; s < skill_count; ++s) {
    if (u.skill_state[s] != 99) continue;
    const skill_entry_place p = entry_place(e++);
    skill_label(surface, s, p.label_x, p.y);
    const int progress = std::min<int>(u.skill_progress[s], 100);
    // A skill not yet begun shows one full icon, with no progress bar.
    if (progress < 1) {
      skill_icon_at(surface, 2 * s + 1, p.icon_x, p.y - 10);
      continue;
    }
    // Five background icons go down first, then the progress over them. At 50 that is two whole
    // icons and 10 * 29 / 20 = 14 pixels of the third.
    for (int i = 0; i < 5; ++i) skill_icon_at(surface, s + 34, p.label_x + 90 + 30 * i, p.y - 10);
    draw_icon_bar(surface, 2 * s + 1, p.label_x + 90, p.y - 10, progress, skill_icon, 30, skill_icon_frames,
                  skill_buttons.data(), skill_buttons.size());
  }
}
