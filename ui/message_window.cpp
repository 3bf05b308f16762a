#include "ui/message_window.h"

#include <cstring>
#include <string>

#include "app/call_log.h"
#include "app/error_boxes.h"
#include "platform/messages.h"
#include "resources/string_table.h"
#include "frontend/character_sheet.h"
#include "frontend/party_selection.h"
#include "ui/game_screen.h"
#include "world/begin_play.h"
#include "world/level_state.h"

char message_title[message_text_size] = {};
char message_text[message_text_size] = {};
std::uint8_t quit_answer = 0;
std::int32_t current_message_kind = -1;
std::int32_t help_index = 0;

namespace {

void copy_cut(char* dst, const char* src) {
  if (src == nullptr) src = "";
  std::size_t n = std::strlen(src);
  if (n > std::size_t(message_text_size - 1)) n = message_text_size - 1;
  std::memcpy(dst, src, n);
  dst[n] = 0;
}

}  // namespace

void set_message_title(const char* text) { copy_cut(message_title, text); }
void set_message_text(const char* text) { copy_cut(message_text, text); }

void show_message_box(int kind) {
  note_call("show_message_box", kind);
  current_message_kind = kind;
  if (screen_mode == GAME_SCREEN && kind != 25) return;
  if (kind == 10) {
    message_title[message_text_size - 1] = 0;
    message_text[message_text_size - 1] = 0;
    message_box_flagged(nullptr, message_text, message_title, plat::MB_OK);
  } else if (kind == 2 || kind == 8) {
    // The leader question and the party notice of the front end, as plain
    // boxes until the window exists; their answers as the window gives them.
    const char* title = res::find_string(kind == 2 ? 20493 : 20492);
    if (title == nullptr) title = "";
    const int yes = message_box_flagged(nullptr, title, title, kind == 2 ? plat::MB_YESNO : plat::MB_OK);
    if (kind == 8) {
      if (base_mode == 0) begin_play(1);
    } else if (yes == plat::ID_YES) {
      leader_choice_confirmed();
    } else if (volunteer_origin == 7) {
      open_character_sheet();
    }
  } else if (kind == 25) {
    quit_answer = 0;
    const char* question = res::find_string(20330);
    if (question == nullptr) question = "";
    if (message_box_flagged(nullptr, question, question, plat::MB_YESNO | plat::MB_ICONQUESTION) == plat::ID_YES)
      quit_answer = 1;
  }
}
