// Drawing the character sheet: the hero's large picture, characteristics as
// rows of icons, skills known and learnable, weapon, bag and biography.
#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "app/data_files.h"
#include "app/interface_images.h"
#include "frontend/character_sheet.h"
#include "frontend/character_summary.h"
#include "frontend/volunteers.h"
#include "gfx/blitters.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "resources/string_table.h"
#include "ui/character_pictures.h"
#include "view/map_blitters.h"
#include "world/roster.h"
#include "world/unit_table.h"

namespace {

// Characteristic icons are square and are laid out 32 pixels apart, which leaves a gap of 2
// between them.
constexpr int icon = 30;  // characteristic icons, 30 x 30
constexpr int attribute_frames = 21;
constexpr int skill_icon = 29;
constexpr int skill_icon_frames = 51;
// One record is exactly one picture: 158 x 30 = 4740 bytes, a byte per pixel.
constexpr int weapon_w = 158, weapon_h = 30, weapon_record = 4740;

// An id the string table lacks draws nothing, so the row it labels still appears.
void draw_text_id(int id, int x, int y, int font) {
  const char* s = res::find_string(id);
  if (s) draw_string(100, s, x, y, font, 0);
}

void draw_icon_row(int frame, int x, int y, int v, int size, int step, int frames, const std::uint8_t* sheet,
                   std::size_t sheet_bytes) {
  draw_icon_bar(100, frame, x, y, v, size, step, frames, sheet, sheet_bytes);
}

// Row 1 stands at y 60 and each further row 32 lower, so row 7 is at 252. The five background
// icons go down first, the value's bar over them and the base's bar last. With a base of 60 and a
// value of 80 both bars start at x 345, and the base covers the beginning of the longer one. A
// base_frame of -1 leaves the second bar out.
void draw_attribute_row(int row, int label, int background, int value_frame, int value, int base_frame = -1,
                        int base = 0) {
  const int y = 60 + 32 * (row - 1);
  draw_text_id(label, 250, y, 0);
  for (int k = 0; k < 5; ++k)
    blit_frame8(100, background, 345 + 32 * k, y - 15, icon, icon, attribute_pictures.data());
  draw_icon_row(value_frame, 345, y - 15, value, icon, 32, attribute_frames, attribute_pictures.data(),
                attribute_pictures.size());
  if (base_frame >= 0)
    draw_icon_row(base_frame, 345, y - 15, base, icon, 32, attribute_frames, attribute_pictures.data(),
                  attribute_pictures.size());
}

// The sprite codes whose row 7 shows 100 instead of 50.
bool fast_unit_type(int type) {
  return (type >= 4 && type <= 11) || type == 14 || type == 18 || type == 30 || (type >= 46 && type <= 49) ||
         type == 51 || type == 52;
}

// Maps a weapon kind to its record in the picture file: kinds 4 and 7 share record 3, and a kind
// without a case leaves the place beside the label empty.
void draw_weapon(int kind, int y) {
  int record = -1;
  switch (kind) {
    case 1: record = 0; break;
    case 2: record = 1; break;
    case 3: record = 2; break;
    case 4:
    case 7: record = 3; break;
    case 5: record = 4; break;
    default: return;
  }
  std::array<std::uint8_t, weapon_record> picture{};
  // The picture is drawn only after a successful read; otherwise the zeroed buffer is dropped.
  if (read_data_record(".\\vgk\\weapons.vgk", picture.data(), weapon_record, std::uint32_t(record)))
    blit_frame8(100, 0, 345, y - 10, weapon_w, weapon_h, picture.data());
}

// Fills rows 1 to 7 and puts the weapon on the line of an eighth. The bonus lengthens only the
// first of the two intelligence bars, so with 0 both have the same length.
void draw_characteristics(const unit_record& u, int bonus) {
  // A percentage, 30 of 40 giving 75; a maximum of 0 or less gives 0 and avoids the division.
  const int health = u.max_health > 0 ? u.health * 100 / u.max_health : 0;
  draw_attribute_row(1, 5000, 9, 0, health);
  // Training counts only up to the limit of 100.
  const int strength = 100 - u.strength_store, shooting = 100 - u.shooting_store;
  draw_attribute_row(2, 5001, 10, 18, std::min(100, strength + u.strength_training), 1, strength);
  draw_attribute_row(3, 5003, 11, 19, std::min(100, shooting + u.shooting_training), 2, shooting);
  draw_attribute_row(4, 5002, 12, 20, u.intelligence + bonus, 3, u.intelligence);
  draw_attribute_row(5, 5007, 15, 6, u.experience);
  draw_attribute_row(6, 5008, 16, 7, u.morale);
  draw_attribute_row(7, 5005, 17, 8, fast_unit_type(u.sprite_code) ? 100 : 50);
  const int y = 60 + 32 * 7;
  draw_text_id(20817, 250, y, 0);
  draw_weapon(u.weapon_kind, y);
}

// Skill 16 has its text here, set 8 pixels higher than the others; skill 3, for example, takes
// string 10003.
void draw_skill_name(int skill, int y) {
  if (skill == 16) draw_string(100, "^Contr\xf4le des~Ratons-Laveurs^", 520, y - 8, 0, 0);
  else draw_text_id(10000 + skill, 520, y, 0);
}

// Frames outside the sheet are skipped, because callers compute them from the skill number: skill
// 24 gives 2 * 24 + 1 = 49, but skill 25 gives 51, one past the last frame.
void draw_skill_icon(int frame, int x, int y) {
  if (frame >= 0 && frame < skill_icon_frames)
    blit_frame8(100, frame, x, y, skill_icon, skill_icon, skill_buttons.data());
}

// Two passes over the same states share one running y: state 1 fills the first list, state 99 the
// second. Each drawn row is also added to the shown skills, so an index in that list matches the
// order of the rows down the sheet.
void draw_skills(const unit_record& u) {
  clear_shown_skills();
  draw_text_id(20813, 520, 60, 0);
  int y = 90;
  bool any = false;
  for (int skill = 0; skill < skill_count; ++skill) {
    if (u.skill_state[skill] != 1) continue;
    draw_skill_name(skill, y);
    draw_skill_icon(2 * skill + 1, 640, y - 10);
    add_shown_skill(skill);
    any = true;
    y += 30;
  }
  // An empty list still takes one line for its text, so the second heading moves down by 30 as it
  // would for one skill.
  if (!any) {
    draw_text_id(15062, 520, y, 0);
    y += 30;
  }
  draw_text_id(20815, 520, y, 0);
  y += 30;
  any = false;
  for (int skill = 0; skill < skill_count; ++skill) {
    if (u.skill_state[skill] != 99) continue;
    draw_skill_name(skill, y);
    const int progress = std::min<int>(u.skill_progress[skill], 100);
    // Without progress the plain icon stands alone. Otherwise five background icons come first and
    // the bar covers them in proportion; progress is capped at 100 so that it can't outgrow them.
    if (progress <= 0) {
      draw_skill_icon(2 * skill + 1, 640, y - 10);
    } else {
      for (int k = 0; k < 5; ++k) draw_skill_icon(skill + 34, 640 + 30 * k, y - 10);
      draw_icon_row(2 * skill + 1, 640, y - 10, progress, skill_icon, 30, skill_icon_frames, skill_buttons.data(),
                    skill_buttons.size());
    }
    add_shown_skill(skill);
    any = true;
    y += 30;
  }
  if (!any) draw_text_id(15062, 520, y, 0);
}

}  // namespace

void draw_character_sheet(int by_entry) {
  const int roster_id = by_entry ? offered_volunteer(volunteer_cursor) : volunteer_cursor;
  // The range test comes before the read, so the -1 of an absent volunteer never reaches
  // read_character. A failed read leaves before anything is drawn from the scratch slot.
  if (roster_id < 0 || roster_id >= 43 || !read_character(roster_id)) return;
  const unit_record& u = roster_scratch;
  char name[21];
  // The precision stops the copy at 20 characters even when the name field has no terminator; the
  // 21st byte holds the one added here.
  std::snprintf(name, sizeof name, "%.20s", u.name);
  draw_string_centred(100, name, 152, 14, 4, 0);
  draw_text_id(20377, 348, 14, 4);
  draw_text_id(20453, 588, 14, 4);
  draw_text_id(20812, 100, 339, 4);
  char file[64];
  std::snprintf(file, sizeof file, ".\\textfren\\man%d.txt", roster_id);
  show_text_file(file, 100, 371, 0, 100, 400);
  // A roster file holds no intelligence training: that is a slot's in play.
  draw_characteristics(u, 0);
  draw_skills(u);
}

void draw_hero_picture(int roster_id) { draw_hero_picture_at(100, roster_id, 82, 65); }

// Kinds outside 1 to 69 are passed over, and their place in the grid stays empty because the
// position comes from the slot: slot 5 is drawn at x 619 + 27 = 646, y 464.
void draw_hero_bag(const unit_record& u) {
  for (int i = 0; i < inventory_slots; ++i) {
    const int kind = u.inventory[i];
    if (kind <= 0 || kind >= 70) continue;
    blit_frame8(100, kind, 619 + 27 * (i % 4), i < 4 ? 437 : 464, 25, 25, item_pictures.data());
  }
}
