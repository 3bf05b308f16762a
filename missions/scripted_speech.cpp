#include "missions/scripted_speech.h"

#include <cstdio>
#include <cstring>

#include "resources/string_table.h"
#include "sound/speech_lines.h"
#include "ui/message_window.h"
#include "world/settings.h"

namespace {

// The text with its first "%s" replaced by the name and "%%" by "%". The
// text comes from the data files: no other directive is taken as one.
void fill_name(const char* format, const char* name, char* out, std::size_t size) {
  std::size_t n = 0;
  bool named = false;
  auto put = [&](char c) {
    if (n + 1 < size) out[n++] = c;
  };
  for (const char* p = format; *p != 0; ++p) {
    if (p[0] == '%' && p[1] == 's' && !named && name != nullptr) {
      for (const char* q = name; *q != 0; ++q) put(*q);
      named = true;
      ++p;
    } else if (p[0] == '%' && p[1] == '%') {
      put('%');
      ++p;
    } else {
      put(*p);
    }
  }
  out[n] = 0;
}

}  // namespace

void show_line_text(int text_id, int title_id, const char* name, int kind) {
  char text[message_text_size];
  const char* format = res::find_string(text_id);
  fill_name(format ? format : "", name, text, sizeof text);
  set_message_text(text);
  const char* title = res::find_string(title_id);
  set_message_title(title ? title : "");
  show_message_box(kind);
}

void speak_line(int text_id, int title_id, const char* name, int kind) {
  char wave[40];
  std::snprintf(wave, sizeof wave, ".\\waves\\IDS%d.wav", text_id);
  if (play_wave_once(wave) != 0 && !subtitles_on) return;
  show_line_text(text_id, title_id, name, kind);
}
