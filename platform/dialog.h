// Dialogs drawn by the layer inside the desktop, as its message boxes are:
// a caption and the items of a template (texts, frames, buttons with one
// default, check boxes, lists and drop-down lists with a 32-bit datum a
// row, edits) on grey 191, 191, 191. dialog_box runs modally like
// message_box (every message dispatched, the owner disabled); create_dialog
// leaves the dialog up until end_dialog. Procedures get the opening, the
// commands of the items, DLG_END_MESSAGE and the close box.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "platform/types.h"

namespace plat {

using Hdlg = std::uint32_t;  // 0: none

enum class DlgItemKind : std::uint8_t { text, frame, button, check, list, combo, edit };

struct DlgItem {
  int id = 0;
  DlgItemKind kind = DlgItemKind::text;
  Rect rect{};  // client pixels of the dialog
  std::string text;
  bool default_button = false;
  bool three_state = false;  // check box: a third, greyed state
  bool multiline = false;    // edit
  int limit = 0;             // edit: bytes kept, 0 no limit
  std::int32_t paper = -1;   // lists and edits: 0xRRGGBB behind the text, -1 white
};

struct DlgTemplate {
  std::string caption;
  int width = 0;  // client size
  int height = 0;
  std::vector<DlgItem> items;
  // A menu: no caption or close box, placed with its top-left corner at
  // `at` (desktop pixels, kept on the desktop); a click outside it ends it
  // with 0.
  bool popup = false;
  Point at{};
};

// What a procedure receives. DLG_COMMAND carries the item id and its
// notification; DLG_END_MESSAGE (1124) carries a result in id.
constexpr std::uint32_t DLG_OPEN = 0x0110;
constexpr std::uint32_t DLG_COMMAND = 0x0111;
constexpr std::uint32_t DLG_CLOSE = 0x0010;
constexpr std::uint32_t DLG_END_MESSAGE = 0x0400 + 100;
constexpr int NOTE_CLICKED = 0;
constexpr int NOTE_SELCHANGE = 1;
constexpr int NOTE_DBLCLK = 2;
using DlgProc = void (*)(Hdlg dialog, std::uint32_t message, int id, int notification);

// Modal: the result end_dialog gave; -1 when the template has no items.
int dialog_box(Hwnd owner, const DlgTemplate& t, DlgProc proc);
// Modeless: 0 when the template has no items.
Hdlg create_dialog(Hwnd owner, const DlgTemplate& t, DlgProc proc);
// Items inside a window's client area (the chat window): drawn over the
// window's own picture, under the windows above it, with no frame or
// caption of their own. Like a modeless dialog it takes the keys after a
// click in it; the script's `answer` lines never reach it. End it when the
// window goes (a dialog whose window is gone is neither drawn nor hit).
Hdlg create_window_dialog(Hwnd host, const DlgTemplate& t, DlgProc proc);
// Places an item anew (client pixels), as a window's resizing does.
void move_item(Hdlg d, int id, const Rect& r);
// A modal dialog's loop ends with result; a modeless dialog goes at once.
void end_dialog(Hdlg d, int result);
bool dialog_exists(Hdlg d);
// Calls the procedure at once (a stale handle is ignored).
void send_dialog_message(Hdlg d, std::uint32_t message, int id, int notification);
// The open dialogs, foremost last (not those inside windows).
std::vector<Hdlg> open_dialogs();
Hdlg foremost_dialog();

// Horizontally centred on the desktop, at one third of the remaining height.
void centre_dialog(Hdlg d);
Rect dialog_rect(Hdlg d);  // desktop pixels, frame and caption included
void set_dialog_caption(Hdlg d, const std::string& caption);
std::string dialog_caption(Hdlg d);

// Items; a missing item is ignored and reads empty.
bool has_item(Hdlg d, int id);
Rect item_rect(Hdlg d, int id);  // desktop pixels; empty when missing
void set_item_text(Hdlg d, int id, const std::string& text);
std::string item_text(Hdlg d, int id);
void enable_item(Hdlg d, int id, bool enabled);
bool item_enabled(Hdlg d, int id);
void show_item(Hdlg d, int id, bool shown);
bool item_visible(Hdlg d, int id);
void set_item_focus(Hdlg d, int id);
int focused_item(Hdlg d);
// Check boxes: 0 clear, 1 checked, 2 greyed (three-state boxes).
void set_check(Hdlg d, int id, int state);
int check_state(Hdlg d, int id);
// Lists and drop-down lists: rows with a datum each; selection -1 none.
void list_reset(Hdlg d, int id);
int list_add(Hdlg d, int id, const std::string& text, std::uint32_t datum);
int list_count(Hdlg d, int id);
std::string list_row(Hdlg d, int id, int row);
std::uint32_t list_datum(Hdlg d, int id, int row);
void list_select(Hdlg d, int id, int row);
int list_selection(Hdlg d, int id);
// Edits: the whole text selected, so that the next typing replaces it.
void edit_select_all(Hdlg d, int id);

}  // namespace plat
