// The message window as the box log and the scripted answers see it: each
// window is logged with its caption, the texts it drew and the answer that
// closed it, and a script's `answer yes|no|ok` presses its buttons as a
// click would (yes: 12, else 1; no: 13, else 2; ok: 1).
#include <algorithm>
#include <string>

#include "app/control_state.h"
#include "app/control_table.h"
#include "app/floating_windows.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "ui/message_box_parts.h"
#include "ui/message_kinds.h"
#include "ui/message_window.h"

namespace {

struct box_record {
  bool open = false;
  std::string caption;
  std::string text;
  std::uint32_t type = plat::MB_OK;
  int answer = 0;
};
box_record record;

std::uint32_t box_type(const message_kind_row& row) {
  if (message_kind_has_button(row, 12)) return plat::MB_YESNO;
  if (message_kind_has_button(row, 2)) return plat::MB_OKCANCEL;
  return plat::MB_OK;
}

// A click on the button, as the pointer would give it, posted to window 5.
void click_button(int id) {
  const int slot = find_control(message_window_id, id);
  if (!control_present(slot)) return;
  const control_record& c = control_at(slot);
  const plat::LParam at = plat::make_lparam(c.x + c.w / 2, c.y + c.h / 2);
  const plat::Hwnd window = window_handle(message_window_id);
  plat::post_message(window, plat::MSG_LBUTTONDOWN, plat::MK_LBUTTON, at);
  plat::post_message(window, plat::MSG_LBUTTONUP, 0, at);
}

int take_answer(int answer, std::string* refusal) {
  if (window_exists(message_window_id) == 0) return 0;
  const message_kind_row& row = message_kind_of(current_message_kind);
  int wanted = 0;
  if (answer == plat::ID_YES) wanted = 12;
  if (answer == plat::ID_NO) wanted = 13;
  if (answer == plat::ID_OK) wanted = 1;
  const int id = wanted != 0 ? message_button_for(row, wanted) : 0;
  if (id == 0) {
    if (refusal != nullptr) {
      std::string buttons;
      for (int i = 0; i < row.button_count; ++i)
        buttons += (i ? "/" : "") + std::to_string(row.buttons[std::size_t(i)].id);
      *refusal = "the message window \"" + record.caption + "\" (kind " + std::to_string(current_message_kind) +
                 ", buttons " + buttons + ")";
    }
    return -1;
  }
  click_button(id);
  return 1;
}

}  // namespace

void begin_message_box_record(const char* caption) {
  record = box_record{};
  record.open = true;
  record.caption = caption != nullptr ? caption : "";
  record.type = box_type(message_kind_of(current_message_kind));
  record.answer = plat::ID_CANCEL;
}

void note_message_box_text(const std::string& text) {
  if (!record.open || text.empty()) return;
  // Logged as one line: the box's line breaks are blanks.
  std::string line = text;
  std::replace(line.begin(), line.end(), '~', ' ');
  // A repaint draws the same texts again.
  if (record.text.find(line) != std::string::npos) return;
  if (!record.text.empty()) record.text += ' ';
  record.text += line;
}

void note_message_box_answer(int answer) {
  if (record.open) record.answer = answer;
}

void record_message_box_closing() {
  if (!record.open) return;
  record.open = false;
  plat::record_program_box(record.caption, record.text, record.type, record.answer);
}

void install_message_box_answers() { plat::set_box_answer_taker(take_answer); }
