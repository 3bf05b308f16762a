// The layer's dialogs: their table, the modal loop, the items' state and
// the line each dialog leaves in the box log when it ends.
#include <algorithm>
#include <memory>
#include "platform/dialog_internal.h"
#include "platform/headless.h"

namespace plat {
namespace wm {
namespace {

// Holds each open dialog twice: g_dialogs owns it and g_stack keeps the opening order. open()
// builds the state from a template, after which the public functions send DLG_OPEN to the
// procedure. A modal dialog ends in two steps, as end_dialog stores the result and sets done, and
// the loop in dialog_box then sees this and calls close(); a modeless one is closed by end_dialog
// at once. Since a procedure may end its own dialog, callers hold handles and look the pointer up
// again after running one.
std::vector<std::unique_ptr<Dialog>> g_dialogs;
std::vector<Dialog*> g_stack;  // foremost last
// 0 means no dialog, so open() skips it when the count wraps.
Hdlg g_next_handle = 1;

// Texts and list rows, one a line, as the log shows them.
std::string log_text(const Dialog& d) {
  std::string out;
  auto add = [&](const std::string& s) {
    if (s.empty()) return;
    if (!out.empty()) out += '\n';
    out += s;
  };
  // Items come in template order, hidden ones included, and empty texts leave no line.
  for (const DlgItemState& s : d.items) {
    if (s.item.kind == DlgItemKind::text || s.item.kind == DlgItemKind::edit) add(s.item.text);
    if (s.item.kind == DlgItemKind::list || s.item.kind == DlgItemKind::combo)
      for (const DlgRow& r : s.rows) add(r.text);
  }
  return out;
}

// Returns null for a template without items. The procedure is not called here, because the dialog
// must be in the table before DLG_OPEN can reach it by handle.
Dialog* open(Hwnd owner, const DlgTemplate& t, DlgProc proc, bool modal, Hwnd host = nullptr) {
  if (t.items.empty()) return nullptr;
  auto d = std::make_unique<Dialog>();
  d->handle = g_next_handle++;
  if (g_next_handle == 0) g_next_handle = 1;
  d->caption = t.caption;
  d->proc = proc;
  d->modal = modal;
  d->active = modal;
  d->host = host;
  d->popup = t.popup;
  // The client area is at least 60 by 20: a template 40 wide still gets 60, plus a frame on both
  // sides.
  const int w = std::max(t.width, 60) + 2 * kDlgFrame;
  const int h = std::max(t.height, 20) + 2 * kDlgFrame + (t.popup ? 0 : kDlgCaption);
  d->rect = Rect{0, 0, w, h};
  for (const DlgItem& i : t.items) {
    DlgItemState s;
    s.item = i;
    if (i.kind == DlgItemKind::edit && i.limit > 0 && int(s.item.text.size()) > i.limit)
      s.item.text.resize(size_t(i.limit));
    d->items.push_back(s);
  }
  // The first edit field or list in template order gets the focus; a combo is passed over.
  for (const DlgItemState& s : d->items)
    if (s.item.kind == DlgItemKind::edit || s.item.kind == DlgItemKind::list) {
      d->focus = s.item.id;
      break;
    }
  if (modal) {
    if (Window* o = find(owner)) {
      Window* top = top_level_of(o);
      // Only a window that is still enabled is disabled and remembered. With nested dialogs over
      // one owner, the inner one finds it disabled already and remembers nothing, so closing the
      // inner one does not enable the owner too early.
      if (top && !(top->style & STYLE_DISABLED)) {
        enable_window(top->handle, false);
        d->disabled_top = top->handle;
      }
    }
    release_capture();
  }
  // The pointer stays good after the move and when the table grows, since only the unique_ptr
  // changes place.
  Dialog* raw = d.get();
  g_dialogs.push_back(std::move(d));
  g_stack.push_back(raw);
  if (t.popup) {
    const PlatformConfig& c = platform_config();
    // Keeps a popup on the desktop: at 1024 wide, a popup 200 wide asked for at 900 opens at 824.
    // The inner maximum keeps the upper bound from falling below 0 when the popup is wider than
    // the desktop.
    const int x = std::clamp(t.at.x, 0, std::max(0, c.desktop_width - w));
    const int y = std::clamp(t.at.y, 0, std::max(0, c.desktop_height - h));
    raw->rect = Rect{x, y, x + w, y + h};
  } else if (host == nullptr) {
    // A hosted dialog is neither placed nor centred; its position follows the host's client area,
    // see dialog_area.
    centre_dialog(raw->handle);
  }
  mark_dirty();
  update_app_activation();
  return raw;
}

// Takes the dialog off the screen and out of the table; logs it.
void close(Hdlg h) {
  Dialog* d = find_dialog(h);
  if (d == nullptr) return;
  // Copied now, because the erase below frees the dialog.
  const std::string caption = d->caption, text = log_text(*d);
  const int result = d->result;
  // A window's items and a menu are no box: they leave no line.
  const bool logged = d->host == nullptr && !d->popup;
  const Hwnd disabled = d->disabled_top;
  g_stack.erase(std::remove(g_stack.begin(), g_stack.end(), d), g_stack.end());
  g_dialogs.erase(std::remove_if(g_dialogs.begin(), g_dialogs.end(), [&](const auto& p) { return p.get() == d; }),
                  g_dialogs.end());
  // The owner may have been destroyed while the dialog was open.
  if (disabled && find(disabled)) enable_window(disabled, true);
  mark_dirty();
  update_app_activation();
  if (logged) log_dialog(caption, text, result);
}

// A message for a dialog that is already gone is dropped. The procedure may close the dialog, so d
// must not be used after the call.
void call(Hdlg h, std::uint32_t message, int id, int note) {
  Dialog* d = find_dialog(h);
  if (d == nullptr || d->proc == nullptr) return;
  d->proc(h, message, id, note);
}

DlgItemState* item_of(Hdlg h, int id) {
  Dialog* d = find_dialog(h);
  return d != nullptr ? find_item(d, id) : nullptr;
}

// Accepts null, so that the result of item_of can be passed on unchecked.
bool is_list(const DlgItemState* s) {
  return s != nullptr && (s->item.kind == DlgItemKind::list || s->item.kind == DlgItemKind::combo);
}

// After the procedure's opening, a scripted answer that waited for it.
void offer_waiting_answer_to(Hdlg h) {
  int answer = 0;
  if (find_dialog(h) != nullptr && take_waiting_answer(&answer)) script_answer_dialog(answer);
}

}  // namespace

Dialog* find_dialog(Hdlg h) {
  if (h == 0) return nullptr;
  for (auto& d : g_dialogs)
    if (d->handle == h) return d.get();
  return nullptr;
}

const std::vector<Dialog*>& dialog_stack() { return g_stack; }

DlgItemState* find_item(Dialog* d, int id) {
  for (DlgItemState& s : d->items)
    if (s.item.id == id) return &s;
  return nullptr;
}

// Item rectangles are stored relative to the dialog's client origin.
Rect item_desktop_rect(const Dialog* d, const DlgItemState& s) {
  const Point o = dialog_client_origin(d);
  return Rect{o.x + s.item.rect.left, o.y + s.item.rect.top, o.x + s.item.rect.right, o.y + s.item.rect.bottom};
}

Point dialog_client_origin(const Dialog* d) {
  if (d->host != nullptr) {
    const Window* w = find(d->host);
    return w != nullptr ? client_origin_desktop(w) : Point{};
  }
  return Point{d->rect.left + kDlgFrame, d->rect.top + kDlgFrame + (d->popup ? 0 : kDlgCaption)};
}

// A hosted dialog covers its host's whole client area, whatever its own rect holds; if the host is
// gone the area is empty.
Rect dialog_area(const Dialog* d) {
  if (d->host == nullptr) return d->rect;
  const Window* w = find(d->host);
  if (w == nullptr) return Rect{};
  const Point o = client_origin_desktop(w);
  const Rect c = client_rect_local(w);
  return Rect{o.x, o.y, o.x + c.width(), o.y + c.height()};
}

Rect close_box_rect(const Dialog* d) {
  const int right = d->rect.right - kDlgFrame - 2, top = d->rect.top + kDlgFrame + 2;
  return Rect{right - 16, top, right, top + 14};
}

// Queues the command, so the procedure runs later from a message loop and not inside the caller.
// Both numbers must fit 16 signed bits, as deliver_dialog_command reads them back that way.
void post_dialog_command(Hdlg d, int id, int notification) {
  post_message(nullptr, MSG_DIALOG_COMMAND, WParam(d), make_lparam(id, notification));
}

void deliver_dialog_command(WParam w, LParam l) {
  const Hdlg h = Hdlg(w);
  // The casts restore the sign: 0xFFFF0005 gives id 5 and note -1.
  const int id = std::int16_t(std::uint32_t(l) & 0xFFFF), note = std::int16_t(std::uint32_t(l) >> 16);
  // Id 0 with note -1 is reserved for closing, so it reaches the procedure as DLG_CLOSE.
  if (id == 0 && note == -1) return call(h, DLG_CLOSE, 0, 0);
  call(h, DLG_COMMAND, id, note);
}

// Only marks the dialogs: closing one here would change g_stack during the walk. Each modal loop
// then finds its dialog done and closes it.
void end_open_dialogs() {
  for (Dialog* d : g_stack) {
    d->done = true;
    d->result = 0;
  }
  wake_waiting_loop();
}

// Drops the dialogs without logging them or enabling their owners. Handles start again at 1, so
// one kept from before may name a new dialog.
void reset_dialogs() {
  g_stack.clear();
  g_dialogs.clear();
  g_next_handle = 1;
}

}  // namespace wm

using namespace wm;

// Runs its own message loop until the dialog is done. Returns -1 if it could not open and
// otherwise the result given to end_dialog, which is 0 when a quit message, the session's end or
// the end of the script closed it.
int dialog_box(Hwnd owner, const DlgTemplate& t, DlgProc proc) {
  Dialog* d = open(owner, t, proc, true);
  if (d == nullptr) return -1;
  const Hdlg h = d->handle;
  // The procedure may end the dialog right here; the loop's first test catches that before any
  // message is taken.
  call(h, DLG_OPEN, 0, 0);
  offer_waiting_answer_to(h);
  Msg m;
  for (;;) {
    d = find_dialog(h);
    if (d == nullptr || d->done) break;
    if (end_session_requested()) end_dialog(h, 0);  // nobody will answer it
    if (peek_message(&m, nullptr, 0, 0, PEEK_REMOVE)) {
      if (m.message == MSG_QUIT) {
        post_quit_message(int(m.wparam));  // the outer loop ends too
        end_dialog(h, 0);
        break;
      }
      translate_message(&m);
      dispatch_message(&m);
      continue;
    }
    // The end-of-session branch above may have set done in this same round; without a second test
    // the loop could go to sleep over a finished dialog.
    d = find_dialog(h);
    if (d == nullptr || d->done) break;
    if (headless()) {
      // With the script at its end no more input can come, so the dialog would stay open for good.
      // Until then the loop polls without waiting.
      if (script_done()) end_dialog(h, 0);
    } else {
      wait_message(-1);
    }
  }
  d = find_dialog(h);
  // The result must be read before close() frees the dialog.
  const int result = d != nullptr ? d->result : 0;
  close(h);
  return result;
}

// Returns without waiting. The procedure may already have ended the dialog during DLG_OPEN, in
// which case the handle is stale and dialog_exists tells so.
Hdlg create_dialog(Hwnd owner, const DlgTemplate& t, DlgProc proc) {
  Dialog* d = open(owner, t, proc, false);
  if (d == nullptr) return 0;
  const Hdlg h = d->handle;
  call(h, DLG_OPEN, 0, 0);
  offer_waiting_answer_to(h);
  return h;
}

// Ties the dialog to a window's client area. It takes no waiting scripted answer, and open_dialogs
// and foremost_dialog pass over it.
Hdlg create_window_dialog(Hwnd host, const DlgTemplate& t, DlgProc proc) {
  if (find(host) == nullptr) return 0;
  Dialog* d = open(nullptr, t, proc, false, host);
  if (d == nullptr) return 0;
  const Hdlg h = d->handle;
  call(h, DLG_OPEN, 0, 0);
  return h;
}

// r is relative to the dialog's client area, whereas item_rect returns desktop coordinates, so the
// two do not mix.
void move_item(Hdlg h, int id, const Rect& r) {
  if (DlgItemState* s = item_of(h, id)) {
    s->item.rect = r;
    mark_dirty();
  }
}

// The first result stands, as later calls find done set. A modeless dialog is freed before this
// returns, so pointers to it or its items are dead afterwards.
void end_dialog(Hdlg h, int result) {
  Dialog* d = find_dialog(h);
  if (d == nullptr || d->done) return;
  d->result = result;
  d->done = true;
  if (!d->modal) {
    close(h);
    return;
  }
  wake_waiting_loop();  // the dialog's loop may be asleep in wait_message
}

bool dialog_exists(Hdlg h) {
  const Dialog* d = find_dialog(h);
  return d != nullptr && !d->done;
}

void send_dialog_message(Hdlg h, std::uint32_t message, int id, int notification) {
  call(h, message, id, notification);
}

// Ordered from the rearmost to the foremost.
std::vector<Hdlg> open_dialogs() {
  std::vector<Hdlg> out;
  for (const Dialog* d : g_stack)
    if (!d->done && d->host == nullptr) out.push_back(d->handle);
  return out;
}

Hdlg foremost_dialog() {
  for (auto it = g_stack.rbegin(); it != g_stack.rend(); ++it)
    if (!(*it)->done && (*it)->host == nullptr) return (*it)->handle;
  return 0;
}

void centre_dialog(Hdlg h) {
  Dialog* d = find_dialog(h);
  if (d == nullptr) return;
  const PlatformConfig& c = platform_config();
  const int w = d->rect.width(), ht = d->rect.height();
  // A third of the spare height goes above: on a desktop 768 high, a dialog 168 high has its top
  // at 200. A dialog taller than the desktop starts at 0, so its top stays in view.
  const int x = (c.desktop_width - w) / 2, y = std::max(0, (c.desktop_height - ht) / 3);
  d->rect = Rect{x, y, x + w, y + ht};
  mark_dirty();
}

Rect dialog_rect(Hdlg h) {
  const Dialog* d = find_dialog(h);
  return d != nullptr ? d->rect : Rect{};
}

void set_dialog_caption(Hdlg h, const std::string& caption) {
  if (Dialog* d = find_dialog(h)) {
    d->caption = caption;
    mark_dirty();
  }
}

std::string dialog_caption(Hdlg h) {
  const Dialog* d = find_dialog(h);
  return d != nullptr ? d->caption : std::string();
}

bool has_item(Hdlg h, int id) { return item_of(h, id) != nullptr; }

Rect item_rect(Hdlg h, int id) {
  const Dialog* d = find_dialog(h);
  const DlgItemState* s = item_of(h, id);
  return d != nullptr && s != nullptr ? item_desktop_rect(d, *s) : Rect{};
}

void set_item_text(Hdlg h, int id, const std::string& text) {
  if (DlgItemState* s = item_of(h, id)) {
    s->item.text = text;
    if (s->item.kind == DlgItemKind::edit && s->item.limit > 0 && int(text.size()) > s->item.limit)
      s->item.text.resize(size_t(s->item.limit));
    mark_dirty();
  }
}

std::string item_text(Hdlg h, int id) {
  const DlgItemState* s = item_of(h, id);
  return s != nullptr ? s->item.text : std::string();
}

void enable_item(Hdlg h, int id, bool enabled) {
  if (DlgItemState* s = item_of(h, id)) {
    s->enabled = enabled;
    mark_dirty();
  }
}

bool item_enabled(Hdlg h, int id) {
  const DlgItemState* s = item_of(h, id);
  return s != nullptr && s->enabled;
}

void show_item(Hdlg h, int id, bool shown) {
  if (DlgItemState* s = item_of(h, id)) {
    s->shown = shown;
    mark_dirty();
  }
}

bool item_visible(Hdlg h, int id) {
  const DlgItemState* s = item_of(h, id);
  return s != nullptr && s->shown;
}

void set_item_focus(Hdlg h, int id) {
  if (Dialog* d = find_dialog(h); d != nullptr && find_item(d, id) != nullptr) d->focus = id;
}

int focused_item(Hdlg h) {
  const Dialog* d = find_dialog(h);
  return d != nullptr ? d->focus : 0;
}

void set_check(Hdlg h, int id, int state) {
  DlgItemState* s = item_of(h, id);
  if (s == nullptr || s->item.kind != DlgItemKind::check) return;
  // State 2 counts only for a three-state box; an ordinary box given 2 stores 1, like any other
  // value but 0.
  s->check = state == 2 && s->item.three_state ? 2 : state != 0 ? 1 : 0;
  mark_dirty();
}

int check_state(Hdlg h, int id) {
  const DlgItemState* s = item_of(h, id);
  return s != nullptr ? s->check : 0;
}

void list_reset(Hdlg h, int id) {
  DlgItemState* s = item_of(h, id);
  if (!is_list(s)) return;
  s->rows.clear();
  s->selection = -1;
  s->top_row = 0;
  mark_dirty();
}

// Returns the new row's index, or -1 if the item is neither list nor combo. Rows are appended, so
// earlier indexes stay valid until list_reset.
int list_add(Hdlg h, int id, const std::string& text, std::uint32_t datum) {
  DlgItemState* s = item_of(h, id);
  if (!is_list(s)) return -1;
  s->rows.push_back(DlgRow{text, datum});
  mark_dirty();
  return int(s->rows.size()) - 1;
}

int list_count(Hdlg h, int id) {
  const DlgItemState* s = item_of(h, id);
  return is_list(s) ? int(s->rows.size()) : 0;
}

std::string list_row(Hdlg h, int id, int row) {
  const DlgItemState* s = item_of(h, id);
  if (!is_list(s) || row < 0 || row >= int(s->rows.size())) return std::string();
  return s->rows[size_t(row)].text;
}

std::uint32_t list_datum(Hdlg h, int id, int row) {
  const DlgItemState* s = item_of(h, id);
  if (!is_list(s) || row < 0 || row >= int(s->rows.size())) return 0;
  return s->rows[size_t(row)].datum;
}

void list_select(Hdlg h, int id, int row) {
  DlgItemState* s = item_of(h, id);
  if (!is_list(s)) return;
  // A row out of range clears the selection.
  s->selection = row >= 0 && row < int(s->rows.size()) ? row : -1;
  if (s->selection >= 0 && s->selection < s->top_row) s->top_row = s->selection;
  // Scrolls just far enough to show the row: with five rows shown, top_row 0 and row 7 selected,
  // top_row becomes 3 and rows 3 to 7 are seen. At least one row counts as shown, even in a very
  // low list.
  const int shown = std::max(1, (s->item.rect.height() - 4) / kDlgRowHeight);
  if (s->item.kind == DlgItemKind::list && s->selection >= s->top_row + shown) s->top_row = s->selection - shown + 1;
  mark_dirty();
}

int list_selection(Hdlg h, int id) {
  const DlgItemState* s = item_of(h, id);
  return is_list(s) ? s->selection : -1;
}

void edit_select_all(Hdlg h, int id) {
  DlgItemState* s = item_of(h, id);
  if (s != nullptr && s->item.kind == DlgItemKind::edit) s->select_all = true;
}

}  // namespace plat
