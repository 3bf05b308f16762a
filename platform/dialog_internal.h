// The layer's dialogs as their files share them (dialog.cpp, dialog_input.cpp,
// dialog_draw.cpp). Not for game code.
#pragma once
#include <string>
#include <vector>
#include "platform/dialog.h"
#include "platform/wm_internal.h"

namespace plat::wm {

struct DlgRow {
  std::string text;
  std::uint32_t datum = 0;
};

struct DlgItemState {
  DlgItem item;
  bool enabled = true;
  bool shown = true;
  int check = 0;
  std::vector<DlgRow> rows;
  int selection = -1;
  int top_row = 0;       // first row shown
  bool dropped = false;  // drop-down list open
  bool select_all = false;
};

struct Dialog {
  Hdlg handle = 0;
  std::string caption;
  Rect rect{};  // desktop pixels, frame and caption included
  DlgProc proc = nullptr;
  std::vector<DlgItemState> items;
  bool modal = false;
  bool done = false;
  bool active = false;  // takes the keys (a modal dialog always does)
  int result = 0;
  int focus = 0;    // item id with the keyboard, 0 none
  int pressed = 0;  // button held down, 0 none
  Hwnd disabled_top = nullptr;
  Hwnd host = nullptr;  // the window whose client area holds the items
  bool popup = false;
};

constexpr int kDlgFrame = 3;
constexpr int kDlgCaption = 18;
constexpr int kDlgRowHeight = 16;

Dialog* find_dialog(Hdlg d);
const std::vector<Dialog*>& dialog_stack();  // foremost last
DlgItemState* find_item(Dialog* d, int id);
Point dialog_client_origin(const Dialog* d);
Rect item_desktop_rect(const Dialog* d, const DlgItemState& s);
// Where the dialog takes the mouse (desktop pixels); empty when its window
// is gone.
Rect dialog_area(const Dialog* d);
// The items of the dialogs inside window host, drawn after its picture.
void draw_window_dialogs_rgb(std::uint32_t* out, int w, int h, Hwnd host, const Rect& clip);
Rect close_box_rect(const Dialog* d);  // desktop pixels
// Hands a command of an item to the dialog's procedure through the queue,
// so that the procedure never runs inside the backend's input handling.
void post_dialog_command(Hdlg d, int id, int notification);
// Runs a command posted by post_dialog_command (dispatch_message).
void deliver_dialog_command(WParam w, LParam l);
bool dialog_takes_keys();
bool dialog_mouse(MouseEvent e, Point p);  // true when a dialog took the event
void dialog_key(int vk);
void dialog_char(int ch);
void draw_dialogs_rgb(std::uint32_t* out, int w, int h);
// Headless script lines: a failure ends the run.
void script_answer_dialog(int answer);  // ID_OK or ID_CANCEL
void script_dialog_button(int id);
void script_dialog_choose(int id, int row);
// The oldest waiting scripted answer, taken by a dialog that opens.
bool take_waiting_answer(int* answer);
void end_open_dialogs();
void reset_dialogs();
void log_dialog(const std::string& caption, const std::string& text, int result);
// The layer's own thread message for dialog commands.
constexpr std::uint32_t MSG_DIALOG_COMMAND = 0xC0F1;

}  // namespace plat::wm
