/*
 * Runs the modeless waiting box and the modal session list, and asks for session passwords.
 * Opening the waiting box fills wait_dialog, then creates the dialog and starts a timer; when it
 * fires, a reply round asks the other machines, and once all of them answer yes the timer stops.
 * Closing goes through close_wait_dialog whether the player cancels or the code does, so the
 * completion and waiting_flag are settled in one place. The session list copies its choice into
 * session_to_join, which holds it once choose_session_to_join returns true.
 */
#include "net/lobby_dialogs.h"

#include <cstring>
#include <string>
#include <vector>
#include "net/connection_screen.h"
#include "net/game_dispatch.h"
#include "net/lobby_messages.h"
#include "net/machine_table.h"
#include "net/network.h"
#include "net/reply_round.h"
#include "net/session.h"
#include "platform/dialog.h"
#include "platform/file_dialog.h"
#include "platform/window.h"
#include "resources/string_table.h"
#include "world/unit_codec.h"

std::int32_t waiting_flag = 0;
plat::NetGuid session_to_join{};
bool session_to_join_asks_password = false;

namespace {

// State of the single waiting box; open guards close_wait_dialog against a second run, and dialog
// tells messages of the present box from those of an earlier one.
struct wait_dialog_state {
  std::uint8_t open = 0;
  plat::Hdlg dialog = 0;
  std::string text;
  int hide_cancel = 0;
  wait_completion completion = nullptr;
  int cancelled = 0;
  // 1 when this opening raised waiting_flag, so that closing lowers only what it raised.
  int set_waiting_flag = 0;
  std::uintptr_t timer = 0;
};
wait_dialog_state wait_dialog;

constexpr std::uint32_t WAIT_MASTER_MS = 25000;
constexpr std::uint32_t WAIT_SLAVE_MS = 15000;

// Everybody waits when every machine asked answered 1: the waiting
// dialogs of the others close and this machine stops asking.
void check_wait_replies(const reply_round& round) {
  // Waits for the last reply. With two machines asked and answers 1 and 0, nothing is sent and the
  // timer is left alone.
  if (round.received_replies != round.expected_replies) return;
  for (const reply_answer& a : round.answers)
    if (a.received != 0 && a.value == 0) return;
  send_game_message(MSG_CLOSE_WAIT, DEST_OTHERS, nullptr, 0);
  stop_wait_timeout();
}

void wait_timer_proc(plat::Hwnd, std::uint32_t, std::uintptr_t, std::uint32_t) {
  std::array<std::uint8_t, 24> request{};
  set_request_code(&request, REQUEST_WAIT_DIALOG);
  start_reply_round(DEST_OTHERS, request, check_wait_replies);
}

constexpr int WAIT_TEXT_ITEM = 1008;

// Dialog 109: the text word-wrapped inside the client area, "Annuler" below.
plat::DlgTemplate wait_dialog_template() {
  plat::DlgTemplate t;
  t.caption = "En attente de connexion";
  t.width = 260;
  t.height = 120;
  t.items = {{WAIT_TEXT_ITEM, plat::DlgItemKind::text, {10, 20, 240, 80}, ""},
             {plat::ID_CANCEL, plat::DlgItemKind::button, {95, 88, 165, 111}, "Annuler"}};
  return t;
}

void wait_dialog_proc(plat::Hdlg d, std::uint32_t message, int id, int) {
  if (message == plat::DLG_OPEN) {
    wait_dialog.dialog = d;
    plat::set_item_text(d, WAIT_TEXT_ITEM, wait_dialog.text);
    // The developers' marker file is not looked for: hide-cancel hides it.
    if (wait_dialog.hide_cancel == 1) plat::show_item(d, plat::ID_CANCEL, false);
    return;
  }
  // The close box counts as a cancel only while the button shows, so a box opened with hide_cancel
  // 1 cannot be dismissed by the player.
  const bool cancel = (message == plat::DLG_COMMAND && id == plat::ID_CANCEL) ||
                      (message == plat::DLG_CLOSE && plat::item_visible(d, plat::ID_CANCEL));
  if (cancel && d == wait_dialog.dialog) {
    // Set before closing: close_wait_dialog turns it into result 0 for the dialog and the
    // completion.
    wait_dialog.cancelled = 1;
    close_wait_dialog();
  }
}

struct listed_session {
  std::string name;
  plat::NetGuid instance;
  bool password = false;
};

bool add_session(const plat::NetSessionDesc& d, void* context) {
  static_cast<std::vector<listed_session>*>(context)->push_back(
      listed_session{d.name, d.instance, (d.flags & plat::NET_SESSION_PASSWORDREQUIRED) != 0});
  return true;
}

}  // namespace

void open_wait_dialog(const char* text, int hide_cancel, wait_completion completion) {
  // An earlier box is closed first, which runs its completion with 1, as it was not cancelled.
  if (wait_dialog.open != 0) close_wait_dialog();
  wait_dialog.open = 1;
  // Null gives an empty text, and a longer one is cut at 255 bytes. It has to be in place before
  // create_dialog, whose opening message reads it.
  wait_dialog.text = text != nullptr ? std::string(text, strnlen(text, 255)) : std::string();
  wait_dialog.hide_cancel = hide_cancel;
  wait_dialog.completion = completion;
  wait_dialog.cancelled = 0;
  wait_dialog.set_waiting_flag = 0;
  if (waiting_flag == 0) {
    waiting_flag = 1;
    wait_dialog.set_waiting_flag = 1;
  }
  set_class_cursor(CURSOR_WAIT);
  plat::create_dialog(network_parent(), wait_dialog_template(), wait_dialog_proc);
  wait_dialog.timer = plat::set_timer(nullptr, 0, own_machine_index == 0 ? WAIT_MASTER_MS : WAIT_SLAVE_MS,
                                      wait_timer_proc);
}

void close_wait_dialog() {
  if (wait_dialog.open == 0) return;
  // Cleared first, so a close that comes back here while the dialog ends returns at once.
  wait_dialog.open = 0;
  wait_dialog.text.clear();
  const plat::Hdlg d = wait_dialog.dialog;
  wait_dialog.dialog = 0;
  plat::end_dialog(d, wait_dialog.cancelled != 0 ? 0 : 1);
  stop_wait_timeout();
  set_class_cursor(CURSOR_ARROW);
  // Taken out before the call, so one opening reports once: 0 after a cancel, else 1. The timer is
  // already stopped and waiting_flag not yet lowered.
  const wait_completion done = wait_dialog.completion;
  wait_dialog.completion = nullptr;
  if (done != nullptr) done(wait_dialog.cancelled != 0 ? 0 : 1);
  if (wait_dialog.set_waiting_flag != 0) waiting_flag = 0;
  wait_dialog.set_waiting_flag = 0;
}

int wait_dialog_open() { return wait_dialog.open; }

const char* wait_dialog_text() { return wait_dialog.text.c_str(); }

void stop_wait_timeout() {
  if (wait_dialog.timer != 0) plat::kill_timer(nullptr, wait_dialog.timer);
  wait_dialog.timer = 0;
}

namespace {

constexpr int SESSION_LIST = 1006;

// The sessions listed; a row's datum is its place here. Kept while dialog
// 140 is up, emptied when it ends.
std::vector<listed_session> listed;

plat::DlgTemplate session_dialog_template() {
  plat::DlgTemplate t;
  t.caption = "S\xE9lection du Fournisseur d'Acc\xE8s";
  t.width = 280;
  t.height = 150;
  t.items = {{SESSION_LIST, plat::DlgItemKind::list, {10, 10, 270, 110}, ""},
             {plat::ID_OK, plat::DlgItemKind::button, {60, 120, 130, 143}, "OK", true},
             {plat::ID_CANCEL, plat::DlgItemKind::button, {150, 120, 220, 143}, "Annuler"}};
  return t;
}

// Ends dialog 140 with the result; for 1 the chosen session is copied out before the list is
// emptied. Without a valid row it returns early and the dialog stays up.
void end_session_dialog(plat::Hdlg d, int result) {
  if (result == 1) {
    const int row = plat::list_selection(d, SESSION_LIST);
    const std::uint32_t at = plat::list_datum(d, SESSION_LIST, row);
    if (row < 0 || at >= listed.size()) return;
    session_to_join = listed[at].instance;
    session_to_join_asks_password = listed[at].password;
  }
  listed.clear();
  plat::end_dialog(d, result);
}

void open_session_dialog(plat::Hdlg d) {
  listed.clear();
  if (dplay_session == nullptr ||
      plat::net_enum_sessions(dplay_session, provider_guid, add_session, &listed) != plat::NET_OK)
    return end_session_dialog(d, 0);
  for (std::size_t i = 0; i < listed.size(); ++i) plat::list_add(d, SESSION_LIST, listed[i].name, std::uint32_t(i));
  if (listed.empty()) {
    plat::enable_item(d, plat::ID_OK, false);
    plat::set_item_focus(d, plat::ID_CANCEL);
  } else {
    // The session of the master this machine joined last, else the first.
    char prefix[64];
    res::load_string(20681, prefix, int(sizeof prefix));
    // host_session builds its session name from the same string 20681, so prefix plus name finds
    // it.
    const std::string wanted = std::string(prefix) + network_settings.last_master;
    int chosen = 0;
    // The compare covers the length of wanted, so longer names that begin with it match too; the
    // first match in list order wins, and none leaves row 0.
    for (std::size_t i = 0; i < listed.size(); ++i)
      if (listed[i].name.compare(0, wanted.size(), wanted) == 0) {
        chosen = int(i);
        break;
      }
    plat::list_select(d, SESSION_LIST, chosen);
    plat::set_item_focus(d, plat::ID_OK);
  }
  char caption[64];
  res::load_string(21802, caption, int(sizeof caption));
  plat::set_dialog_caption(d, caption);
}

void session_dialog_proc(plat::Hdlg d, std::uint32_t message, int id, int note) {
  if (message == plat::DLG_OPEN) return open_session_dialog(d);
  if (message == plat::DLG_CLOSE) return end_session_dialog(d, 0);
  if (message != plat::DLG_COMMAND) return;
  if (id == SESSION_LIST && note == plat::NOTE_SELCHANGE) plat::enable_item(d, plat::ID_OK, true);
  const bool ok = id == plat::ID_OK || (id == SESSION_LIST && note == plat::NOTE_DBLCLK);
  // A double click counts as OK too, but both need the button enabled, which an empty list turns
  // off.
  if (ok && plat::item_enabled(d, plat::ID_OK)) end_session_dialog(d, 1);
  if (id == plat::ID_CANCEL) end_session_dialog(d, 0);
}

}  // namespace

bool choose_session_to_join() {
  session_to_join_asks_password = false;
  return plat::dialog_box(network_parent(), session_dialog_template(), session_dialog_proc) == 1;
}

bool ask_session_password(bool hosting, std::string* password) {
  password->clear();
  const char* caption = res::find_string(hosting ? 20688 : 20687);
  const char* label = hosting ? "Mot de passe de la partie (aucun : partie ouverte \xE0 tous)"
                              : "Mot de passe de la partie";
  return plat::text_dialog(network_parent(), caption != nullptr ? caption : "", label, SESSION_PASSWORD_MAX, password,
                           true);
}

void set_class_cursor(int system_cursor) {
  plat::Hcursor c = plat::load_cursor(nullptr, system_cursor);
  if (network_parent() != nullptr) plat::set_class_cursor(network_parent(), c);
  // The class cursor shows only at the next cursor update, so the present one is changed too.
  plat::set_cursor(c);
}
