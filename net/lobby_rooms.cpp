// The two lobbies, as the layer's modal dialogs: the master's (103), where
// the master sees who joined and starts the game, and the slave's (104),
// where a slave waits for the start. Both offer the free player slots.
#include <algorithm>
#include <cstring>
#include <string>
#include "app/error_boxes.h"
#include "app/name_tables.h"
#include "frontend/front_end_screen.h"
#include "frontend/save_slots.h"
#include "net/chat_window.h"
#include "net/connection_screen.h"
#include "net/game_dispatch.h"
#include "net/lobby_dialogs.h"
#include "net/lobby_messages.h"
#include "net/machine_table.h"
#include "net/network.h"
#include "net/session.h"
#include "net/start_handshake.h"
#include "platform/dialog.h"
#include "platform/window.h"

std::uint8_t master_lobby_open = 0;
std::uint8_t slave_lobby_open = 0;
std::int32_t master_lobby_result = -1;
std::int32_t slave_lobby_result = -1;

namespace {

constexpr int GAME_NAME_TEXT = 1015;
constexpr int PLAYER_LIST = 1012;
constexpr int SIDE_LIST = 1013;
constexpr int PLAY_BUTTON = 1001;
constexpr int SAVED_GAME_COMMAND = 3;  // the start from a saved game: no control sends it
constexpr int QUIT_BUTTON = 1010;
constexpr int PUT_OUT_BUTTON = 1016;  // the master puts the chosen player out

plat::Hdlg master_lobby = 0;
plat::Hdlg slave_lobby = 0;

// The dialog whose slot list this machine shows: the master's or the slave's.
plat::Hdlg side_list_dialog() { return master_lobby != 0 ? master_lobby : slave_lobby; }


// A record's name as data: at most the 19 characters the field keeps.
std::string name_of(const machine_record& r) {
  return std::string(r.name.data(), strnlen(r.name.data(), r.name.size() - 1));
}

std::string slot_name(int slot) {
  const auto& n = team_names[std::size_t(slot & 3)];
  return std::string(n.data(), strnlen(n.data(), n.size()));
}

plat::DlgTemplate master_lobby_template() {
  using plat::DlgItemKind;
  plat::DlgTemplate t;
  t.caption = network_caption();
  // The player list shows a whole row of the widest 19-character name and
  // the longest slot name.
  t.width = 540;
  t.height = 244;
  t.items = {{1000, DlgItemKind::frame, {10, 6, 530, 50}, "Partie"},
             {GAME_NAME_TEXT, DlgItemKind::text, {20, 24, 520, 44}, ""},
             {1002, DlgItemKind::frame, {10, 56, 530, 200}, "Param\xE8tres"},
             {1004, DlgItemKind::text, {20, 74, 380, 90}, "Joueurs Pr\xE9sents"},
             {PLAYER_LIST, DlgItemKind::list, {20, 92, 380, 192}, ""},
             {1003, DlgItemKind::text, {392, 74, 520, 90}, "Votre Camp"},
             {SIDE_LIST, DlgItemKind::combo, {392, 92, 520, 112}, ""},
             // The picture frame: the program has no picture for it.
             {1007, DlgItemKind::frame, {392, 120, 520, 192}, ""},
             {PLAY_BUTTON, DlgItemKind::button, {360, 210, 440, 234}, "&Jouer", true},
             {plat::ID_CANCEL, DlgItemKind::button, {450, 210, 530, 234}, "&Annuler"},
             {PUT_OUT_BUTTON, DlgItemKind::button, {20, 210, 120, 234}, "E&xclure"}};
  return t;
}

plat::DlgTemplate slave_lobby_template() {
  using plat::DlgItemKind;
  plat::DlgTemplate t;
  t.caption = network_caption();
  t.width = 280;
  t.height = 150;
  t.items = {{1000, DlgItemKind::frame, {10, 6, 270, 50}, "Partie"},
             {GAME_NAME_TEXT, DlgItemKind::text, {20, 24, 260, 44}, ""},
             {1002, DlgItemKind::frame, {10, 56, 270, 104}, "Votre Groupe"},
             {SIDE_LIST, DlgItemKind::combo, {20, 74, 260, 94}, ""},
             {QUIT_BUTTON, DlgItemKind::button, {190, 116, 270, 140}, "&Quitter", true}};
  return t;
}

// The lobby ends with result: the handle is forgotten at once, so that a
// second command or message changes nothing.
void end_lobby(plat::Hdlg* lobby, std::uint8_t* open, std::int32_t* result_out, int result) {
  const plat::Hdlg d = *lobby;
  if (d == 0) return;
  *lobby = 0;
  *open = 0;
  *result_out = result;
  plat::end_dialog(d, result);
}

void end_master(int result) { end_lobby(&master_lobby, &master_lobby_open, &master_lobby_result, result); }
void end_slave(int result) { end_lobby(&slave_lobby, &slave_lobby_open, &slave_lobby_result, result); }

// "&Annuler", the close box, and Yes to the restart question: the session
// goes and the connection screen comes back.
void leave_master_lobby(int result) {
  end_master(result);
  destroy_own_player();
  close_network_session();
  restart_connection_screen();
}

// "&Jouer" (result 1), and command 3, which no control of the dialog sends:
// the start from a saved game (result 2).
void master_play(int result) {
  if (connected_machines < 2) {
    // Alone: the restart is offered, nothing is sent.
    const int answer = message_box_call(network_parent(), text_of(21820), network_caption(), plat::MB_YESNO);
    if (answer == plat::ID_YES) {
      end_master(0);
      close_network_session();
      restart_connection_screen();
    }
    return;
  }
  close_lobby_to_newcomers();
  end_master(result);
  open_chat_window();
}

void open_master_lobby(plat::Hdlg d) {
  master_lobby = d;
  master_lobby_open = 1;
  master_lobby_result = -1;
  if (lobby_launched_flag != 0) {
    refresh_player_list();
  } else {
    slot_owner_table.fill(SLOT_FREE);
    slot_owner_table[0] = 0;
  }
  plat::set_item_text(d, GAME_NAME_TEXT, name_of(machine_table[0]));
  plat::set_dialog_caption(d, text_of(21827));
  fill_side_list();
  plat::enable_item(d, PUT_OUT_BUTTON, false);
}

// The player chosen in the list leaves the session: its machine loses it,
// and its going reaches this lobby as any departure does.
void put_out_chosen_player(plat::Hdlg d) {
  const int row = plat::list_selection(d, PLAYER_LIST);
  if (row < 0) return;
  const std::uint32_t index = plat::list_datum(d, PLAYER_LIST, row);
  if (index < 1 || int(index) >= connected_machines || index > 3) return;
  plat::net_put_out_player(dplay_session, machine_table[index].player_id);
  plat::enable_item(d, PUT_OUT_BUTTON, false);
}

void master_lobby_proc(plat::Hdlg d, std::uint32_t message, int id, int note) {
  if (message == plat::DLG_OPEN) return open_master_lobby(d);
  if (d != master_lobby) return;  // already ending
  switch (message) {
    case plat::DLG_END_MESSAGE: return end_master(id);
    case plat::DLG_CLOSE: return leave_master_lobby(3);
    case plat::DLG_COMMAND:
      if (id == SIDE_LIST && note == plat::NOTE_SELCHANGE) {
        const int row = plat::list_selection(d, SIDE_LIST);
        if (row >= 0) master_choose_slot(int(plat::list_datum(d, SIDE_LIST, row)));
      } else if (id == PLAYER_LIST && note == plat::NOTE_SELCHANGE) {
        plat::enable_item(d, PUT_OUT_BUTTON, plat::list_selection(d, PLAYER_LIST) >= 0);
      } else if (id == PUT_OUT_BUTTON) {
        put_out_chosen_player(d);
      } else if (id == PLAY_BUTTON) {
        master_play(1);
      } else if (id == SAVED_GAME_COMMAND) {
        master_play(2);
      } else if (id == plat::ID_CANCEL) {
        leave_master_lobby(0);
      }
      return;
    default: return;
  }
}

void open_slave_lobby(plat::Hdlg d) {
  slave_lobby = d;
  slave_lobby_open = 1;
  slave_lobby_result = -1;
  fill_side_list();
  const std::string master = name_of(machine_table[0]);
  plat::set_item_text(d, GAME_NAME_TEXT, master);
  // The master's name becomes the "Master" setting.
  std::memset(network_settings.last_master, 0, sizeof network_settings.last_master);
  std::memcpy(network_settings.last_master, master.data(),
              std::min(master.size(), sizeof network_settings.last_master - 1));
  plat::set_dialog_caption(d, network_caption());
}

void slave_lobby_proc(plat::Hdlg d, std::uint32_t message, int id, int note) {
  if (message == plat::DLG_OPEN) return open_slave_lobby(d);
  if (d != slave_lobby) return;  // already ending: "&Quitter" leaves once
  switch (message) {
    case plat::DLG_END_MESSAGE: return end_slave(id);
    case plat::DLG_CLOSE: return slave_lobby_quit(1);
    case plat::DLG_COMMAND:
      if (id == SIDE_LIST) {
        if (note != plat::NOTE_SELCHANGE) return;
        const int row = plat::list_selection(d, SIDE_LIST);
        if (row >= 0) slave_choose_slot(int(plat::list_datum(d, SIDE_LIST, row)));
        return;
      }
      // Enter and Escape leave as the close box does.
      return slave_lobby_quit(id == QUIT_BUTTON ? 0 : 1);
    default: return;
  }
}

}  // namespace

void host_network_game() {
  register_game_net_callbacks();
  if (master_lobby != 0) return;  // one lobby at a time
  const int result = plat::dialog_box(network_parent(), master_lobby_template(), master_lobby_proc);
  // A loop ended from outside (the program quits) leaves the handle behind.
  if (master_lobby != 0) end_master(result);
  if (result == 1) send_game_start();
  if (result == 2) start_network_saved_game();
}

void slave_lobby_dialog() {
  set_class_cursor(CURSOR_ARROW);
  if (slave_lobby != 0) return;
  plat::dialog_box(network_parent(), slave_lobby_template(), slave_lobby_proc);
  if (slave_lobby != 0) end_slave(0);
}

void end_slave_lobby(int result) {
  if (slave_lobby != 0) plat::send_dialog_message(slave_lobby, plat::DLG_END_MESSAGE, result, 0);
}

void end_master_lobby(int result) {
  if (master_lobby != 0) plat::send_dialog_message(master_lobby, plat::DLG_END_MESSAGE, result, 0);
}

int press_master_play() {
  if (master_lobby == 0) return 0;
  plat::send_dialog_message(master_lobby, plat::DLG_COMMAND, PLAY_BUTTON, plat::NOTE_CLICKED);
  return 1;
}

void slave_lobby_quit(int result) {
  static bool leaving = false;
  if (leaving) return;
  leaving = true;
  end_slave(result);
  destroy_own_player();
  close_network_session();
  restart_connection_screen();
  leaving = false;
}

void fill_side_list() {
  const plat::Hdlg d = side_list_dialog();
  plat::list_reset(d, SIDE_LIST);
  const int own = own_machine_index;
  int own_row = -1;
  for (int s = 0; s < 4; ++s) {
    const std::uint8_t owner = slot_owner_table[std::size_t(s)];
    if (owner != SLOT_FREE && owner != own) continue;
    const int row = plat::list_add(d, SIDE_LIST, slot_name(s), std::uint32_t(s));
    if (owner == own) {
      machine_table[std::size_t(own & 3)].slot = std::uint8_t(s);
      own_row = row;
    }
  }
  if (own_row >= 0) plat::list_select(d, SIDE_LIST, own_row);
}

void refresh_player_list() {
  if (master_lobby == 0) return;
  plat::list_reset(master_lobby, PLAYER_LIST);
  plat::enable_item(master_lobby, PUT_OUT_BUTTON, false);  // nobody chosen any more
  const std::string as = text_of(21821);
  for (int i = 1; i < connected_machines && i < 4; ++i) {
    const machine_record& r = machine_table[std::size_t(i)];
    // The name is the peer's: data in the row, never a format.
    plat::list_add(master_lobby, PLAYER_LIST, name_of(r) + " " + as + " " + slot_name(r.slot), std::uint32_t(i));
  }
}
