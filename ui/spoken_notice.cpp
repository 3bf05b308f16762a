/*
 * Tells the player something by sound, by text or by both. The wave is tried first, and the
 * message window follows unless the wave played with subtitles off. With subtitles on, the sound
 * and the text therefore come together.
 */
#include "ui/spoken_notice.h"

#include <cstdio>

#include "resources/string_table.h"
#include "sound/speech_lines.h"
#include "ui/message_window.h"
#include "world/settings.h"

namespace {

// The wave, or else the text (already made) under the title string.
bool spoken(const char* wave) { return wave != nullptr && play_wave_once(wave) != 0 && subtitles_on == 0; }

void show_text(const char* text, int title_id) {
  set_message_text(text != nullptr ? text : "");
  const char* title = res::find_string(title_id);
  set_message_title(title != nullptr ? title : "");
  show_message_box(10);
}

}  // namespace

void say_notice(int text_id, int title_id) {
  char wave[40];
  // Text 2045 plays .\waves\IDS2045.wav; 40 bytes hold the path for any int.
  std::snprintf(wave, sizeof wave, ".\\waves\\IDS%d.wav", text_id);
  if (!spoken(wave)) show_text(res::find_string(text_id), title_id);
}

void say_formatted_notice(const char* wave, int text_id, int title_id, const char* first, const char* second) {
  if (spoken(wave)) return;
  char text[message_text_size];
  const char* format = res::find_string(text_id);
  // The string itself serves as the format, so it may hold at most two %s and no other
  // conversions. A missing string gives an empty text, and a result too long for the buffer is
  // cut.
  std::snprintf(text, sizeof text, format ? format : "", first ? first : "", second ? second : "");
  show_text(text, title_id);
}
