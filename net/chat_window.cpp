/*
 * Runs the chat of a network game in one MDI child window that carries its list, entry and button
 * as a dialog of items. chat_window_proc makes the items on creation, places them on each restored
 * or maximised size and forgets both handles when the window goes. A typed line leaves through
 * send_chat_line as game messages, and an arriving one passes through receive_chat_line into
 * add_chat_line, which puts it in the list. The functions share chat_window and chat_items, where
 * null and 0 mean closed, so code that touches the window or its items tests them first.
 */
#include "net/chat_window.h"

#include <algorithm>
#include <cstring>
#include "app/floating_windows.h"
#include "app/main_windows.h"
#include "frontend/front_end_screen.h"
#include "net/lobby_dialogs.h"
#include "net/machine_table.h"
#include "net/message_transport.h"
#include "net/net_log.h"
#include "net/network.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "world/settings.h"

chat_settings_record chat_settings{};
std::uint32_t chat_lines_taken = 0;

namespace {

plat::Hwnd chat_window = nullptr;
plat::Hdlg chat_items = 0;

constexpr int CHAT_X = 10, CHAT_Y = 10, CHAT_W = 370, CHAT_H = 128;
constexpr std::int32_t CREAM = 0xF0E8BF;  // 240, 232, 191
constexpr int TEXT_H = 16;                // the layer's text height
constexpr int SEND_W = 69;                // "Envoyer" and 20 pixels
constexpr int MENU_SETTINGS = 1;          // the system menu's command


// The list, the entry and the button follow the client size.
void lay_out(int w, int h) {
  if (chat_items == 0) return;
  // A client height of 128 gives a list from 5 to 61, an entry from 72 to 98 and a button from 102
  // to 123. In a very low window the list's bottom would rise above its top (at 60 it comes to
  // -7), so 6 is the least it gets.
  plat::move_item(chat_items, CHAT_LIST, plat::Rect{5, 5, w - 5, std::max(6, h - 3 * TEXT_H - 24 + 5)});
  plat::move_item(chat_items, CHAT_ENTRY, plat::Rect{5, h - 2 * TEXT_H - 24, w - 5, h - TEXT_H - 14});
  plat::move_item(chat_items, CHAT_SEND, plat::Rect{w - SEND_W - 15, h - TEXT_H - 10, w - 5, h - 5});
}

void chat_items_proc(plat::Hdlg d, std::uint32_t message, int id, int) {
  if (message != plat::DLG_COMMAND || d != chat_items || id != CHAT_SEND) return;
  send_chat_line();
  // The text stays, selected: the next typing replaces it.
  plat::edit_select_all(d, CHAT_ENTRY);
}

plat::DlgTemplate chat_items_template() {
  using plat::DlgItemKind;
  plat::DlgTemplate t;
  t.caption = network_caption();
  t.width = CHAT_W;
  t.height = CHAT_H;
  // The items start with empty rectangles; lay_out gives them their places once the client size is
  // known.
  plat::DlgItem list{CHAT_LIST, DlgItemKind::list, {}, ""};
  list.paper = CREAM;
  plat::DlgItem entry{CHAT_ENTRY, DlgItemKind::edit, {}, ""};
  entry.multiline = true;
  entry.limit = int(CHAT_ENTRY_MAX);
  entry.paper = CREAM;
  t.items = {list, entry, plat::DlgItem{CHAT_SEND, DlgItemKind::button, {}, text_of(21800), true}};
  return t;
}

// The system menu: its one row opens the settings.
void system_menu_proc(plat::Hdlg d, std::uint32_t message, int id, int note) {
  // The row is added when the box opens, and selecting it ends the box with 1, the result
  // show_system_menu waits for.
  if (message == plat::DLG_OPEN) plat::list_add(d, 1, text_of(21829), MENU_SETTINGS);
  else if (message == plat::DLG_COMMAND && id == 1 && note == plat::NOTE_SELCHANGE) plat::end_dialog(d, 1);
}

void show_system_menu(plat::Point at) {
  plat::DlgTemplate t;
  t.popup = true;
  t.at = at;
  t.width = 220;
  t.height = 20;
  t.caption = network_caption();
  t.items = {{1, plat::DlgItemKind::list, {0, 0, 220, 20}, ""}};
  // The handle is copied because the chat window can be destroyed while the box is up, which sets
  // chat_window to null; the copy is then tested before the command is sent to it.
  const plat::Hwnd w = chat_window;
  if (plat::dialog_box(w, t, system_menu_proc) == 1 && plat::is_window(w))
    plat::send_message(w, plat::MSG_SYSCOMMAND, MENU_SETTINGS, 0);
}

void tile_wallpaper(plat::Hdc dc) {
  const plat::Hdc tile = window_front_dc(0);
  plat::Rect c{};
  plat::get_client_rect(chat_window, &c);
  if (dc == nullptr || tile == nullptr) return;
  // The tile is 256 by 256, so a client of 370 by 128 takes two copies, at x 0 and 256. The last
  // copy of a row or column may run past the client's edge.
  for (int y = 0; y < c.height(); y += 256)
    for (int x = 0; x < c.width(); x += 256) plat::bit_blt(dc, x, y, 256, 256, tile, 0, 0, plat::ROP_SRCCOPY);
}

plat::LResult chat_window_proc(plat::Hwnd h, std::uint32_t msg, plat::WParam wp, plat::LParam lp) {
  switch (msg) {
    case plat::MSG_CREATE:
      chat_window = h;
      // This message arrives while open_chat_window is still inside create_mdi_window, so both
      // handles are set before that call returns.
      chat_items = plat::create_window_dialog(h, chat_items_template(), chat_items_proc);
      return 0;
    case plat::MSG_SIZE:
      // Sizes 0 (restored) and 2 (maximised) move the items; a minimised window leaves them where
      // they were. The message still goes on to the default MDI procedure.
      if (wp == 0 || wp == 2) lay_out(plat::lparam_x(lp), plat::lparam_y(lp));
      break;
    // The message carries the device context in wp, and the 1 says that the background is done, so
    // no default brush paints over the wallpaper.
    case plat::MSG_ERASEBKGND: tile_wallpaper(reinterpret_cast<plat::Hdc>(wp)); return 1;
    case plat::MSG_NCRBUTTONUP:
      if (wp == plat::HT_CAPTION) {
        show_system_menu(plat::Point{plat::lparam_x(lp), plat::lparam_y(lp)});
        return 0;
      }
      break;
    case plat::MSG_SYSCOMMAND:
      // Other system commands, such as moving or closing, fall through to the default procedure.
      if (wp == MENU_SETTINGS) {
        open_chat_settings(h);
        return 0;
      }
      break;
    case plat::MSG_WINDOWPOSCHANGING:
      // With SWP_NOMOVE set the position fields mean nothing and are left alone.
      if (auto* pos = reinterpret_cast<plat::WindowPos*>(lp); pos != nullptr && (pos->flags & plat::SWP_NOMOVE) == 0) {
        // The caption stays inside the MDI client.
        window_position p{pos->x, pos->y};
        clamp_window_pos_to_client(&p);
        // Only y is taken back from the clamped point; x stays as it was asked for.
        pos->y = p.y;
      }
      break;
    case plat::MSG_CLOSE: plat::destroy_window(h); return 0;
    case plat::MSG_DESTROY:
      // The items' dialog ends while its handle is still known. Once both handles are cleared,
      // add_chat_line drops what arrives and open_chat_window can build a new window.
      if (chat_items != 0) plat::end_dialog(chat_items, 0);
      chat_items = 0;
      chat_window = nullptr;
      if (main_view_window != nullptr) plat::set_focus(main_view_window);
      return 0;
    default: break;
  }
  return plat::def_mdi_child_proc(h, msg, wp, lp);
}

// Kept registered for the run, so that a later network game of the same
// run can open its chat again; registering it twice changes nothing.
void register_chat_class() {
  plat::WindowClass wc;
  wc.proc = chat_window_proc;
  wc.icon = 122;
  wc.cursor = plat::load_cursor(nullptr, CURSOR_ARROW);
  wc.class_name = "ChatClass";
  plat::register_class(wc);
}

void bring_up(bool centre) {
  if (chat_window == nullptr) return;
  plat::show_window(chat_window, plat::SHOW_NORMAL);
  if (centre) {
    plat::Rect r{}, c{};
    plat::get_window_rect(chat_window, &r);
    plat::get_client_rect(mdi_client_window, &c);
    // The window gets half of the free width on its left and a third of the free height above it:
    // 370 by 128 in a client of 800 by 600 goes to 215, 157. A window larger than the client is
    // held at 0, so its caption stays in reach.
    plat::move_window(chat_window, std::max(0, (c.width() - r.width()) / 2),
                      std::max(0, (c.height() - r.height()) / 3), r.width(), r.height(), true);
  }
  plat::bring_window_to_top(chat_window);
}

std::string item_row(int row) { return plat::list_row(chat_items, CHAT_LIST, row); }

}  // namespace

int open_chat_window() {
  // An open window is left as it is, neither moved nor raised; bring_up does that.
  if (chat_window != nullptr && plat::is_window(chat_window)) return 1;
  chat_window = nullptr;  // a window the layer dropped (a reset) is forgotten
  chat_items = 0;
  if (mdi_client_window == nullptr) return 0;
  register_chat_class();
  const plat::Hwnd w = plat::create_mdi_window("ChatClass", network_caption(),
                                               plat::STYLE_OVERLAPPED | plat::STYLE_CAPTION | plat::STYLE_SYSMENU |
                                                   plat::STYLE_THICKFRAME | plat::STYLE_MINIMIZEBOX |
                                                   plat::STYLE_MAXIMIZEBOX,
                                               CHAT_X, CHAT_Y, CHAT_W, CHAT_H, mdi_client_window, nullptr, 0);
  if (w == nullptr) return 0;
  chat_window = w;
  plat::Rect c{};
  plat::get_client_rect(w, &c);
  // A size message that comes before chat_items is set does nothing in lay_out, so the first
  // layout is made here.
  lay_out(c.width(), c.height());
  plat::show_window(w, plat::SHOW_SHOW);
  plat::bring_window_to_top(w);
  return 1;
}

int chat_window_open() { return chat_window != nullptr && plat::is_window(chat_window) ? 1 : 0; }

void close_chat_window() {
  if (chat_window != nullptr) plat::destroy_window(chat_window);
  // The destroy message clears these too; clearing them here also covers a handle whose window is
  // already gone.
  chat_window = nullptr;
  chat_items = 0;
}

void add_chat_line(const char* text) {
  // The list lives in the window: with the window closed the line is lost.
  if (text == nullptr || chat_items == 0) return;
  const std::string line(text, strnlen(text, CHAT_LINE_MAX));
  if (plat::list_count(chat_items, CHAT_LIST) >= int(CHAT_LINES_KEPT)) {
    // The oldest line goes: the list is built again without it.
    std::vector<std::string> kept = chat_lines();
    // The rows are copied before the reset empties the list. From 200 rows, rows 1 to 199 are put
    // back and the new line makes 200 again.
    plat::list_reset(chat_items, CHAT_LIST);
    for (std::size_t i = 1; i < kept.size(); ++i) plat::list_add(chat_items, CHAT_LIST, kept[i], 0);
  }
  const int row = plat::list_add(chat_items, CHAT_LIST, line, 0);
  plat::list_select(chat_items, CHAT_LIST, row);
  ++chat_lines_taken;
  if (net_log_enabled()) net_log_line("chat " + net_log_text(line.c_str(), CHAT_LINE_MAX));
}

std::vector<std::string> chat_lines() {
  std::vector<std::string> out;
  for (int r = 0; r < plat::list_count(chat_items, CHAT_LIST); ++r) out.push_back(item_row(r));
  return out;
}

void send_chat_line() {
  if (chat_items == 0) return;
  // "NAME: " and the entry's first line, at most 199 characters of it.
  const machine_record& own = machine_table[std::size_t(own_machine_index & 3)];
  std::string line(own.name.data(), strnlen(own.name.data(), own.name.size() - 1));
  line += ": ";
  std::string typed = plat::item_text(chat_items, CHAT_ENTRY);
  // Without a line break the search gives the largest size_t, and the minimum brings that down to
  // 199. An entry of "bonjour", a line break and "salut" sends "bonjour".
  typed = typed.substr(0, std::min(typed.find_first_of("\r\n"), std::size_t(199)));
  line += typed;
  // The own machine gets the line whatever its bit says, since nothing is added to the list here.
  // With three machines connected, own index 1 and recipients 5 (bits 0 and 2), the line goes to
  // 0, 1 and 2. The length sent counts the closing zero.
  for (int i = 0; i < connected_machines && i < 4; ++i)
    if (i == own_machine_index || (chat_settings.recipients & (1u << i)) != 0)
      send_game_message(MSG_CHAT_LINE, std::uint8_t(i), line.c_str(), std::uint32_t(line.size() + 1));
  if (chat_settings.beep_after_send != 0) plat::message_beep(0);
}

void receive_chat_line(const std::uint8_t* payload, std::uint32_t length, std::uint32_t sender) {
  // The buffer is zeroed and one byte longer than the most that is copied, so the line ends in a
  // zero even when the payload has none.
  char line[CHAT_LINE_MAX + 1] = {};
  const std::size_t n = std::min<std::size_t>(length, CHAT_LINE_MAX);
  if (n != 0) std::memcpy(line, payload, n);
  add_chat_line(line);
  // The own line coming back is listed but neither raises the window nor beeps. The sender is
  // widened to a signed 64-bit value so that 4294967295 does not match an index of -1.
  if (std::int64_t(sender) == own_machine_index || chat_window == nullptr) return;
  // The window is shown whatever the settings say; show_on_arrival also raises it to the top, and
  // centre_on_arrival raises and moves it.
  plat::show_window(chat_window, plat::SHOW_NORMAL);
  if (chat_settings.beep_on_arrival != 0) plat::message_beep(0);
  if (chat_settings.show_on_arrival != 0) bring_up(false);
  if (chat_settings.centre_on_arrival != 0) bring_up(true);
}

int show_chat_on_key(std::uint32_t key) {
  // A 0 tells the caller that the key was not used: no network game, the hot key switched off, or
  // another key.
  if (network_mode == 0 || chat_settings.hot_key_on == 0 || key != chat_settings.hot_key) return 0;
  if (chat_window == nullptr && open_chat_window() == 0) return 0;
  bring_up(chat_settings.centre_on_hot_key != 0);
  return 1;
}
