// The painter of the message window: the kind's picture, its texts and
// portrait, and the speech that goes with them.
#include <cstdio>
#include <cstring>
#include <string>

#include "app/window_caption.h"
#include "frontend/party_choice_state.h"
#include "gfx/pcx.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "missions/tutorial_state.h"
#include "resources/string_table.h"
#include "sound/sound_engine.h"
#include "sound/speech_lines.h"
#include "ui/group_panel_pictures.h"
#include "ui/message_box_parts.h"
#include "ui/message_kinds.h"
#include "ui/message_window.h"
#include "world/base_state.h"
#include "world/caves.h"
#include "world/debriefed_slots.h"
#include "world/level_start.h"
#include "world/level_state.h"
#include "world/unit_table.h"

namespace {

// The window's number is also the number of its surface.
constexpr int surface = message_window_id;
constexpr int font = 0;
constexpr int box_name_size = 20;

// A path of a folder and a name formatted from a number; empty when it
// would not fit (nothing is then drawn or played).
// The table's formats hold at most one %d.
std::string numbered(const char* folder, const char* format, int number) {
  char name[48];
  // snprintf returns the length the whole name needs, so a result of 48 or more means it was cut.
  // The format "mbox%d.txt" with 18 gives "mbox18.txt", which fits easily.
  const int n = std::snprintf(name, sizeof name, format, number);
  if (n <= 0 || n >= int(sizeof name)) return {};
  return std::string(folder) + name;
}

std::string text_path(const char* name) { return std::string(".\\textfren\\") + name; }
std::string wave_path(const char* name) { return std::string(".\\waves\\") + name; }

void draw_file(const std::string& path, int x, int y, int wrap) {
  if (path.empty()) return;
  show_text_file(path.c_str(), x, y, font, surface, wrap);
  // The words are noted as well as drawn, so the record of the box's text follows what is on the
  // surface.
  note_message_box_text(text_file_words(path.c_str()));
}

void draw_text(const char* text, int x, int y) {
  draw_string(surface, text, x, y, font, 0);
  note_message_box_text(text);
}

void play_once(const std::string& path) {
  if (!path.empty()) play_wave_once(path.c_str());
}

// Sides above 1 give false, like side 0, so callers that must leave them out test local_side()
// themselves.
bool french() { return local_side() == 1; }

// Picks the number that goes into a row's file or wave name; a row that names no source gets 0.
int number_of(const message_kind_row& row, int kind) {
  switch (row.number) {
    case message_number::help_index: return help_index;
    case message_number::level: return level_number;
    case message_number::subject: return prompt_subject;
    case message_number::tutorial_step: return tutorial_step;
    case message_number::kind: return kind;
    case message_number::none: break;
  }
  return 0;
}

// A unit's name, at most 20 bytes of its record.
std::string box_unit_name(const unit_record& u) { return std::string(u.name, strnlen(u.name, sizeof u.name)); }

// Clamped to the table, so a bad people_count gives a short or empty list and no slot outside it.
int listed_slots() { return people_count < 0 ? 0 : people_count > unit_slots ? unit_slots : people_count; }

// A slot beyond the end of debriefed_slots counts as not debriefed.
bool debriefed(int slot) { return slot < int(debriefed_slots.size()) && debriefed_slots[std::size_t(slot)] != 0; }

// Kinds 14 and 15 split the debriefed own units by campaign_status: 0 or less goes to 14, above 0
// to 15. The OK answer of box 15 opens box 14 when units of the first sort remain, so the two
// tests must stay in step.
bool listed(int kind, int slot) {
  const unit_record& u = unit_table[std::size_t(slot)];
  switch (kind) {
    case 0: return u.status == 0 && u.side == 0 && party_selection_marks[std::size_t(slot)] == 1;
    case 1: return u.status == 0 && u.side == 0 && u.is_object != 1;
    case 14: return u.side == 0 && debriefed(slot) && u.campaign_status <= 0;
    case 15: return u.side == 0 && debriefed(slot) && u.campaign_status > 0;
    default: return false;
  }
}

void draw_names_list(int kind) {
  int drawn = 0;
  for (int slot = 0; slot < listed_slots(); ++slot) {
    if (!listed(kind, slot)) continue;
    // Rows are counted by names drawn, not by slot, so skipped units leave no gap; the third name
    // stands at y = 30 + 16 * 2 = 62.
    draw_text(box_unit_name(unit_table[std::size_t(slot)]).c_str(), 170, 30 + 16 * drawn);
    ++drawn;
  }
  if (drawn > 0) return;
  // With nobody to list, kind 1 shows and speaks a text in place of the names.
  if (kind == 1) {
    draw_file(text_path("selconf.txt"), 170, 30, 350);
    play_once(wave_path("selconf.wav"));
  } else if (kind == 0) {
    draw_text("", 170, 30);
  }
}

void draw_cave_text() {
  const char* text = "trapdoor.txt";
  const char* wave = "trapdoor.wav";
  // Being underground is tested first, so the way out wins over the prompt kind and the level. The
  // trapdoor pair is what remains when no test matches.
  if (underground != 0) {
    text = "caveout.txt";
    wave = "caveout.wav";
  } else if (cave_prompt_kind == 24) {
    text = "cave.txt";
    wave = "cave.wav";
  } else if (level_number == 15) {
    text = "waterfal.txt";
    wave = "waterfal.WAV";
  }
  draw_file(text_path(text), 20, 18, 350);
  play_once(wave_path(wave));
}

// The tutorial's texts for the unit that joins, by its slot; null: none.
const char* tutorial_joining_file(int slot) {
  switch (slot) {
    case 1: return "tut5";
    case 2: return "tut9a";
    case 3: return "tut8";
    case 4: return "tut9b";
    case 5: return "tut13a";
    case 6: return "tut15a";
    default: return nullptr;
  }
}

bool tutorial_joining_step() {
  if (tutorial_mode != 1) return false;
  // Only at these steps does a joining unit bring up a tutorial page; at other steps the ordinary
  // joining text is used.
  for (int step : {4, 8, 9, 11, 13, 15})
    if (tutorial_step == step) return true;
  return false;
}

// "%1" in the joining texts prints the unit's name.
void set_name_macro(const unit_record& u) {
  char* macro = hero_name + box_name_size;
  // The field is cleared first so that a short name leaves no letters of a longer one behind it.
  std::memset(macro, 0, box_name_size);
  std::memcpy(macro, u.name, strnlen(u.name, sizeof u.name));
}

// Painting this text also changes state: it brings prompt_subject into line with joined_unit, may
// mark a tutorial step as done and may stop the narrator.
void draw_joining_text() {
  if (prompt_subject != joined_unit) prompt_subject = joined_unit;
  const int slot = prompt_subject;
  if (slot >= unit_slots) return;  // a subject from a damaged save: nobody to show
  const unit_record& u = unit_table[std::size_t(slot)];
  std::string stem;
  bool spoken = false;
  if (tutorial_joining_step()) {
    // A slot without a page leaves the stem empty, so only the portrait is drawn.
    if (const char* file = tutorial_joining_file(slot)) {
      stem = file;
      spoken = true;
      // Units 1 and 6 complete the steps that wait for their pages; at
      // steps 8 to 13 the flag would end another lesson.
      if ((slot == 1 || slot == 6) && (tutorial_step == 4 || tutorial_step == 15)) tutorial_step_done = 1;
    }
  } else if (u.inside_state != 0) {
    // This text is shown without speech, as spoken stays false.
    stem = "traitor";
  } else {
    // The narrator is stopped so that an earlier speech does not run on over this one.
    stop_sound_key(NARRATOR_KEY);
    // Level 12 uses one text for whoever joins; elsewhere the roster number picks it, so roster_id
    // 7 gives "pickup7".
    stem = level_number == 12 ? std::string("pickup00") : numbered("", "pickup%d", u.roster_id);
    spoken = true;
  }
  // Must come before the text is drawn, because the text prints the name from this field.
  set_name_macro(u);
  if (!stem.empty()) draw_file(text_path((stem + ".txt").c_str()), 113, 18, 270);
  if (spoken && !stem.empty()) play_once(wave_path((stem + ".wav").c_str()));
  draw_unit_portrait(surface, u, 33, 37);
}

void draw_base_message() {
  // The order follows base_visit_kind, north, east, south, west, so 2 gives "basemess.txt".
  static constexpr const char* edges[] = {"basemesn.txt", "basemese.txt", "basemess.txt", "basemesw.txt"};
  // A direction outside 0..3 from a damaged save counts as the north.
  const char* file = base_party_placed == 0 ? "basemes1.txt" : edges[base_visit_kind < 4 ? base_visit_kind : 0];
  draw_file(text_path(file), 20, 18, 360);
}

void box_draw_picture(const message_kind_row& row) {
  // Pictures chosen by side exist for sides 0 and 1 only; other sides get the box without one.
  if (row.by_side && local_side() > 1) return;
  const char* path = french() ? row.french_picture : row.picture;
  // A picture_id from the string table replaces the row's path, except when the French picture of
  // a by-side row has been chosen.
  if (!(row.by_side && french()) && row.picture_id != 0) path = res::find_string(row.picture_id);
  if (path == nullptr || path[0] == 0) return;
  // The picture's palette becomes the colour table: the caption, drawn
  // with the table before it, is drawn again in the new colours.
  if (load_pcx_picture(surface, path, 0, 0, 0) != 0) draw_window_caption(surface);
}

void draw_content(const message_kind_row& row, int kind) {
  using C = message_content;
  // Each row names one sort of content, and its x, y and wrap apply only in the cases that pass
  // them on; the helpers for lists, caves, joining and the base use places of their own.
  switch (row.content) {
    case C::none: break;
    case C::file: draw_file(text_path(row.file), row.x, row.y, row.wrap); break;
    case C::numbered_file:
      draw_file(numbered(".\\textfren\\", row.file, number_of(row, kind)), row.x, row.y, row.wrap);
      break;
    case C::message_text:
      draw_wrapped_message_text(row.x, row.y, font, surface, row.wrap);
      note_message_box_text(message_text);
      break;
    case C::string: {
      const char* s = res::find_string(row.string_id);
      // A string missing from the table is drawn as an empty text, so no null pointer reaches
      // draw_text.
      draw_text(s != nullptr ? s : "", row.x, row.y);
      break;
    }
    case C::names_list: draw_names_list(kind); break;
    case C::chosen_name: {
      // The length is bounded by the array, so a name that fills it without a closing zero is
      // still read correctly.
      const std::string name(player_name, strnlen(player_name, sizeof player_name));
      draw_text(name.c_str(), row.x, row.y);
      break;
    }
    case C::allegiance:
      // Sides above 1 have no allegiance text, and nothing is drawn for them.
      if (local_side() <= 1) {
        const char* s = res::find_string(french() ? 20523 : 20522);
        draw_text(s != nullptr ? s : "", row.x, row.y);
      }
      break;
    case C::cave_text: draw_cave_text(); break;
    case C::joining_text: draw_joining_text(); break;
    case C::base_message: draw_base_message(); break;
    case C::failed_mission:
      draw_file(text_path(level_number == 25 ? "message.txt" : "capture.txt"), 20, 18, 360);
      break;
    case C::service_end: {
      const char* s = res::find_string(base_mode != 0 ? 21701 : 21035);
      draw_text(s != nullptr ? s : "", row.x, row.y);
      break;
    }
  }
}

void play_speech(const message_kind_row& row, int kind) {
  // The row's plain wave must be set even when the French one will be played; without it the box
  // is silent.
  if (row.speech == message_speech::none || row.wave == nullptr) return;
  const char* wave = french() ? row.french_wave : row.wave;
  const std::string path = numbered(".\\waves\\", wave, number_of(row, kind));
  if (path.empty()) return;
  switch (row.speech) {
    case message_speech::once: play_wave_once(path.c_str()); break;
    case message_speech::interface_when_silent:
      // This form gives way to the narrator: it starts only if nothing is playing under that key.
      if (sound_key_playing(NARRATOR_KEY) == 0) play_interface_wave(path.c_str());
      break;
    case message_speech::interface: play_interface_wave(path.c_str()); break;
    case message_speech::none: break;
  }
}

}  // namespace

void draw_message_box() {
  const int kind = current_message_kind;
  const message_kind_row& row = message_kind_of(kind);
  // The picture comes first, since it covers the surface from its corner and sets the colours;
  // texts drawn before it would be painted over.
  box_draw_picture(row);
  // The kind's own file and speech are named after its number and come in addition to the row's
  // content, so one box can show both.
  if (row.kind_file) draw_file(numbered(".\\textfren\\", "mbox%d.txt", kind), row.kind_file_x, row.kind_file_y, -1);
  if (row.kind_speech) play_once(numbered(".\\waves\\", "mbox%d.wav", kind));
  draw_content(row, kind);
  play_speech(row, kind);
  // Saved last, so that the copy holds the picture together with all the texts.
  save_surface(surface);
}
