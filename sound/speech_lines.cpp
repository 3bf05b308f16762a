#include "sound/speech_lines.h"

#include <cstdio>
#include <string>

#include "app/call_log.h"
#include "resources/string_table.h"
#include "sound/cave_echo.h"
#include "sound/sound_request_log.h"
#include "sound/voice_numbers.h"
#include "ui/message_window.h"
#include "view/scroll_position.h"
#include "view/view_geometry.h"
#include "world/base_state.h"
#include "world/level_state.h"
#include "world/random.h"
#include "world/settings.h"
#include "world/unit_table.h"

const std::array<const char*, voice_line_count> voice_line_suffixes{"a", "b",  "c",  "d",  "e",  "f",  "g", "h", "i",
                                                                    "j", "k",  "l",  "m",  "n",  "o",  "p", "q", "r",
                                                                    "s", "ft", "at", "bt", "ut", "t",  "u", "v", "zx",
                                                                    "x", "za", "zb", "zc", "zd", "ze", "zf"};

std::uint8_t skip_next_wave = 0;

namespace {

constexpr std::int32_t SPEECH_SIDE_OWN = 0, SPEECH_SIDE_ENEMY = 1, SPEECH_SIDE_ALLIED = 3;

// A name built in a fixed-size buffer; false when it would not fit.
template <typename... Args>
bool speech_name(char (&out)[SOUND_NAME_SIZE], const char* format, Args... args) {
  const int n = std::snprintf(out, sizeof out, format, args...);
  return n > 0 && n < int(sizeof out);
}

bool french_side() { return local_side() == 1; }

// Whether the unit's cell lies inside the view.
bool unit_in_view(const unit_record& u) {
  const std::int32_t col = u.x / 25, row = u.y / 25;
  return col >= scroll_x && col <= scroll_x + view_cols - 1 && row >= scroll_y && row <= scroll_y + view_rows - 1;
}

// Plays a line in a character's voice and schedules its echo.
int play_character_file(int character, const char* file, std::uint32_t flags) {
  if (character < 0 || character >= int(unit_voice_numbers.size())) return 0;
  const std::int32_t voice = unit_voice_numbers[std::size_t(character)];
  if (voice == 0) return 0;
  play_logged_sound(file, voice, SPEECH_GROUP, flags);
  echo_wave_in_cave(file, voice, SPEECH_GROUP);
  return 1;
}

// A narrator's line; 0 also while the narrator still says another line: the
// engine lets that one go on and the new line is not heard.
int play_narrator(const char* file) {
  std::lock_guard<std::recursive_mutex> guard(sound_lock);
  if (sound_key_kept(NARRATOR_KEY) != 0) {
    log_sound_request({file != nullptr ? file : "", NARRATOR_KEY, SPEECH_GROUP, 0, 0, 0});
    return 0;
  }
  return play_logged_sound(file, NARRATOR_KEY, SPEECH_GROUP, 0);
}

}  // namespace

const char* voice_line_suffix(int line) {
  return line >= 0 && line < voice_line_count ? voice_line_suffixes[std::size_t(line)] : nullptr;
}

int play_unit_line(int character, const char* suffix, std::uint32_t flags, int unit) {
  // The world step's tests read who was asked to speak, heard or not.
  if (call_log != nullptr) note_call("play_unit_line(" + std::to_string(unit) + "," + (suffix ? suffix : "") + ")");
  if (speech_enabled == 0) return 0;
  if (unit != -1) {
    if (unit < 0 || unit >= unit_slots) return 0;
    const unit_record& u = unit_table[std::size_t(unit)];
    if (u.side == SPEECH_SIDE_ENEMY) {
      if (!unit_in_view(u)) return 0;
    } else if (u.side != SPEECH_SIDE_OWN && u.side != SPEECH_SIDE_ALLIED) {
      return 0;
    }
  }
  if (character < 0 || character >= int(unit_voice_numbers.size())) return 0;
  char file[SOUND_NAME_SIZE];
  if (!speech_name(file, ".\\waves\\%d%s.wav", int(unit_voice_numbers[std::size_t(character)]),
                   suffix != nullptr ? suffix : ""))
    return 0;
  return play_character_file(character, file, flags);
}

int play_named_line(int character, const char* stem, std::uint32_t flags) {
  if (speech_enabled == 0) return 0;
  char file[SOUND_NAME_SIZE];
  if (!speech_name(file, ".\\waves\\%s.wav", stem != nullptr ? stem : "")) return 0;
  return play_character_file(character, file, flags);
}

int play_man_line(int n) {
  if (speech_enabled == 0) return 0;
  char file[SOUND_NAME_SIZE];
  if (!speech_name(file, ".\\waves\\man%d.wav", n)) return 0;
  play_narrator(file);
  return 1;
}

int play_level_line() {
  if (speech_enabled == 0) return 0;
  char file[SOUND_NAME_SIZE];
  if (!speech_name(file, ".\\waves\\level%d.wav", int(level_number))) return 0;
  play_narrator(file);
  return 1;
}

int play_level_briefing() {
  if (speech_enabled == 0) return 0;
  const char* file = nullptr;
  if (base_party_placed != 0) file = french_side() ? ".\\waves\\levelfr1.wav" : ".\\waves\\levelbr1.wav";
  else if (french_side()) file = level_number == 19 ? ".\\waves\\lvelfrs1.wav" : ".\\waves\\lvelfrr1.wav";
  else file = level_number == 1 ? ".\\waves\\levlbrs1.wav" : ".\\waves\\levlbr1.wav";
  play_narrator(file);
  return 1;
}

int announce_supplies() {
  if (speech_enabled == 0) return 0;
  const int played = play_narrator(french_side() ? ".\\waves\\fshop1.wav" : ".\\waves\\bshop1.wav");
  if (played == 0 || subtitles_on != 0) {
    const char* text = res::find_string(21703);
    const char* title = res::find_string(20502);
    set_message_text(text != nullptr ? text : "");
    set_message_title(title != nullptr ? title : "");
    show_message_box(10);
  }
  return 1;
}

// Also with speech off: the text then shows when subtitles are on.
int play_base_message() {
  char file[SOUND_NAME_SIZE];
  if (base_party_placed != 0) {
    static constexpr char edges[] = {'n', 'e', 's', 'w'};
    // The edge comes from saved games: one outside 0..3 counts as the north.
    const char edge = base_visit_kind < 4 ? edges[base_visit_kind] : 'n';
    speech_name(file, french_side() ? ".\\waves\\fasems%c1.wav" : ".\\waves\\basemes%c1.wav", edge);
  } else {
    speech_name(file, "%s", french_side() ? ".\\waves\\fasemes1.wav" : ".\\waves\\basemes1.wav");
  }
  if (play_wave_once(file) == 0 || subtitles_on != 0) show_message_box(36);
  return 1;
}

int play_scream(int unit_type) {
  if (speech_enabled == 0) return 0;
  int scream = 0;
  switch (unit_type) {
    case 0:
    case 1:
    case 24:
    case 39:
    case 40: scream = 1 + random_below(4); break;
    case 2:
    case 3:
    case 25:
    case 41:
    case 42: scream = 5 + random_below(4); break;
    case 4:
    case 26:
    case 28:
    case 30:
    case 51:
    case 52: scream = 9 + random_below(3); break;
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 46:
    case 47:
    case 48:
    case 49: scream = 12 + random_below(3); break;
    case 14:
    case 18:
    case 29:
    case 33:
    case 43:
    case 44:
    case 45: scream = 15; break;
    default: return 0;  // these types make no sound
  }
  char file[SOUND_NAME_SIZE];
  speech_name(file, ".\\waves\\scr%d.wav", scream);
  echo_wave_in_cave(file, NARRATOR_KEY, SPEECH_GROUP);
  play_narrator(file);
  return 1;
}

int play_wave_once(const char* file) {
  if (skip_next_wave != 0) {
    skip_next_wave = 0;
    return 1;
  }
  if (speech_enabled == 0) return 1;
  return play_narrator(file);
}

int play_interface_wave(const char* file) {
  if (speech_enabled == 0) return 0;
  play_logged_sound(file, INTERFACE_KEY, INTERFACE_GROUP, PLAY_UNLESS_KEY_KEPT);
  return 1;
}

int voice_on_own_side(int number) {
  if (french_side()) return number >= 27 && number <= 49 ? 1 : 0;
  return number >= 0 && number <= 26 ? 1 : 0;
}
