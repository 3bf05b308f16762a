#include "ui/spoken_notice.h"

#include <cstdio>

#include "resources/string_table.h"
#include "sound/speech_lines.h"
#include "ui/message_window.h"
#include "world/settings.h"

void say_notice(int text_id, int title_id) {
  char wave[40];
  std::snprintf(wave, sizeof wave, ".\\waves\\IDS%d.wav", text_id);
  if (play_wave_once(wave) != 0 && subtitles_on == 0) return;
  const char* text = res::find_string(text_id);
  const char* title = res::find_string(title_id);
  set_message_text(text != nullptr ? text : "");
  set_message_title(title != nullptr ? title : "");
  show_message_box(10);
}
