// Input to the layer's dialogs: the mouse on items, the close box and
// dropped lists; keys and typing for the dialog that has the keyboard; the
// headless script's answer, button and choose lines.
#include <algorithm>
#include "platform/dialog_internal.h"

namespace plat::wm {
namespace {

// The last list click, kept to recognise a double click: time, dialog, item and row must all
// match. Row -1 means there is no first click to pair with.
std::uint32_t g_last_list_click = 0;
Hdlg g_last_list_dialog = 0;
int g_last_list_id = 0;
int g_last_list_row = -1;
// Set by a press on a close box and cleared by the next left release that reaches a dialog.
bool g_close_pressed = false;

// Right and bottom edges are outside, so touching rectangles never both claim a point.
bool inside(const Rect& r, Point p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// A dropped list opens below its box, as many rows as it holds.
Rect dropped_rect(const Dialog* d, const DlgItemState& s) {
  const Rect r = item_desktop_rect(d, s);
  return Rect{r.left, r.bottom, r.right, r.bottom + std::max(1, int(s.rows.size())) * kDlgRowHeight + 2};
}

bool usable(const DlgItemState& s) { return s.enabled && s.shown; }

// Searches from the last item back, since later items are drawn on top. Texts and frames are
// skipped, so a frame around buttons does not hide them. Disabled items are returned; callers
// check for that.
DlgItemState* item_at(Dialog* d, Point p) {
  for (auto it = d->items.rbegin(); it != d->items.rend(); ++it) {
    if (!it->shown || it->item.kind == DlgItemKind::text || it->item.kind == DlgItemKind::frame) continue;
    if (inside(item_desktop_rect(d, *it), p)) return &*it;
  }
  return nullptr;
}

// The topmost dialog that is modal or active gets the keys; a modal one needs no click first. Null
// means the keys belong elsewhere.
Dialog* key_dialog() {
  const auto& stack = dialog_stack();
  for (auto it = stack.rbegin(); it != stack.rend(); ++it)
    if (!(*it)->done && ((*it)->modal || (*it)->active)) return *it;
  return nullptr;
}

Dialog* foremost() { return find_dialog(foremost_dialog()); }

// Rows out of range are ignored, which lets callers pass a row just past either end. The old
// selection is compared before list_select overwrites it, and NOTE_SELCHANGE goes out only on a
// real change.
void select_row(Dialog* d, DlgItemState* s, int row) {
  if (row < 0 || row >= int(s->rows.size())) return;
  const bool changed = s->selection != row;
  list_select(d->handle, s->item.id, row);
  if (changed) post_dialog_command(d->handle, s->item.id, NOTE_SELCHANGE);
}

void list_press(Dialog* d, DlgItemState* s, Point p) {
  const Rect r = item_desktop_rect(d, *s);
  // Undoes the layout of draw_rows: with top_row 5, a click one full row height below the first
  // row's top gives row 6. A click below the last row is dropped next.
  const int row = s->top_row + (p.y - r.top - 2) / kDlgRowHeight;
  if (row < 0 || row >= int(s->rows.size())) return;
  const std::uint32_t now = tick_count();
  // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 is
  // 32. Exactly 500 still counts as a double click.
  const bool twice = g_last_list_dialog == d->handle && g_last_list_id == s->item.id && g_last_list_row == row &&
                     now - g_last_list_click <= 500;
  select_row(d, s, row);
  if (twice) {
    post_dialog_command(d->handle, s->item.id, NOTE_DBLCLK);
    // Forgets the pair, so a third quick click starts a new one instead of giving a second
    // NOTE_DBLCLK.
    g_last_list_row = -1;
    return;
  }
  g_last_list_dialog = d->handle;
  g_last_list_id = s->item.id;
  g_last_list_row = row;
  g_last_list_click = now;
}

// Moves in template order and wraps round: with usable items 1, 2 and 5, focus goes from 5 to 1.
// If the focused item is no longer usable, it starts again at the first.
void focus_next(Dialog* d) {
  std::vector<int> ids;
  for (const DlgItemState& s : d->items)
    if (usable(s) && s.item.kind != DlgItemKind::text && s.item.kind != DlgItemKind::frame) ids.push_back(s.item.id);
  if (ids.empty()) return;
  auto it = std::find(ids.begin(), ids.end(), d->focus);
  d->focus = it == ids.end() || it + 1 == ids.end() ? ids.front() : *(it + 1);
  mark_dirty();
}

void type_into(DlgItemState* s, char ch) {
  // The selected text is cleared before the limit is tested, so typing over a full edit works:
  // with limit 3 and "abc" selected, "x" leaves "x".
  if (s->select_all) {
    s->item.text.clear();
    s->select_all = false;
  }
  if (s->item.limit > 0 && int(s->item.text.size()) >= s->item.limit) return;
  s->item.text += ch;
  mark_dirty();
}

// Headless keys bring no typed characters of their own: letters, digits and
// the space of a `key` line type into the focused edit.
char char_of_key(int vk) {
  const bool shift = (get_key_state(VK_SHIFT) & 0x8000) != 0;
  // Letter keys carry the capital's code, so without Shift 'B' (66) becomes 66 - 65 + 97 = 98,
  // 'b'. Digits ignore Shift.
  if (vk >= 'A' && vk <= 'Z') return char(shift ? vk : vk - 'A' + 'a');
  if (vk >= '0' && vk <= '9') return char(vk);
  if (vk == VK_SPACE) return ' ';
  return 0;
}

// Looks up an item for a script line. On failure it reports the error itself, so callers just
// return on null. line is the wording of the script command used in the message.
DlgItemState* usable_item(Dialog* d, int id, const char* line) {
  if (d == nullptr) {
    script_error(std::string(line) + ": no dialog is open");
    return nullptr;
  }
  DlgItemState* s = find_item(d, id);
  if (s == nullptr || !usable(*s)) {
    script_error(std::string(line) + " " + std::to_string(id) + ": the dialog \"" + d->caption +
                 "\" has no such control enabled");
    return nullptr;
  }
  return s;
}

}  // namespace

bool dialog_takes_keys() { return key_dialog() != nullptr; }

// Returns true when the event is used up here and must not reach the windows. The order matters:
// dropped lists first, then the dialog under the point, then clicks outside.
bool dialog_mouse(MouseEvent e, Point p) {
  const auto& stack = dialog_stack();
  const bool down = e == MouseEvent::left_down || e == MouseEvent::right_down;
  // A dropped list lies over everything, even outside its dialog.
  for (auto it = stack.rbegin(); it != stack.rend(); ++it)
    for (DlgItemState& s : (*it)->items)
      if (s.dropped) {
        // Any left press closes the list and goes no further, even outside it, so dismissing a
        // list does not also press what lies beneath. Inside, the one-pixel border is taken off to
        // find the row, as draw_dropped lays them out.
        if (e == MouseEvent::left_down) {
          s.dropped = false;
          mark_dirty();
          const Rect r = dropped_rect(*it, s);
          if (inside(r, p)) select_row(*it, &s, (p.y - r.top - 1) / kDlgRowHeight);
          return true;
        }
        if (inside(dropped_rect(*it, s), p)) return true;
      }
  const bool modal = std::any_of(stack.begin(), stack.end(), [](const Dialog* d) { return d->modal && !d->done; });
  Dialog* hit = nullptr;
  for (auto it = stack.rbegin(); it != stack.rend() && hit == nullptr; ++it) {
    const Dialog* d = *it;
    if (d->done || !inside(dialog_area(d), p)) continue;
    // Items inside a window take the mouse only where that window shows,
    // and not while a modal dialog is up.
    if (d->host != nullptr) {
      const Window* top = window_at(p);
      if (modal || top == nullptr || top->handle != d->host) continue;
    }
    hit = *it;
  }
  if (hit == nullptr) {
    // A menu goes with a click anywhere else.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
      if (down && (*it)->popup && !(*it)->done) {
        // Return at once: ending the menu can take it out of the stack being walked.
        end_dialog((*it)->handle, 0);
        return true;
      }
    if (down) {
      // A press outside takes the keys from modeless dialogs, while modal ones keep them.
      for (Dialog* d : stack) d->active = d->modal;
      if (modal) message_beep(0);
    }
    // A modal dialog holds back buttons pressed or released elsewhere, but lets movement through.
    return modal && e != MouseEvent::move;
  }
  if (e == MouseEvent::move || e == MouseEvent::right_down || e == MouseEvent::right_up) return true;
  if (e == MouseEvent::left_down) {
    // Only the clicked dialog and modal ones stay active, so at most one modeless dialog has the
    // keys.
    for (Dialog* d : stack) d->active = d->modal || d == hit;
    if (hit->host == nullptr && !hit->popup && inside(close_box_rect(hit), p)) {
      g_close_pressed = true;
      return true;
    }
    DlgItemState* s = item_at(hit, p);
    // A disabled item still swallows the press, but neither focus nor pressed state changes.
    if (s == nullptr || !s->enabled) return true;
    if (s->item.kind != DlgItemKind::frame) hit->focus = s->item.id;
    switch (s->item.kind) {
      case DlgItemKind::button:
      // Only the id is noted here; the command waits for the release.
      case DlgItemKind::check: hit->pressed = s->item.id; break;
      case DlgItemKind::list: list_press(hit, s, p); break;
      // An empty drop-down does not open.
      case DlgItemKind::combo: s->dropped = !s->rows.empty(); break;
      default: break;
    }
    mark_dirty();
    return true;
  }
  // Left release: a button or the close box acts when the press began on it.
  if (g_close_pressed) {
    g_close_pressed = false;
    // The close box has no item, so it is reported as id 0 with notification -1.
    if (inside(close_box_rect(hit), p)) post_dialog_command(hit->handle, 0, -1);
    return true;
  }
  // The pressed id is cleared first, so the button springs back even when released elsewhere in
  // the dialog. As 0 means none, an item with id 0 cannot be clicked this way.
  const int pressed = hit->pressed;
  hit->pressed = 0;
  if (pressed != 0) {
    mark_dirty();
    DlgItemState* s = item_at(hit, p);
    // The item is checked again, since it may have been disabled while the button was held.
    if (s != nullptr && s->item.id == pressed && s->enabled) post_dialog_command(hit->handle, pressed, NOTE_CLICKED);
  }
  return true;
}

void dialog_key(int vk) {
  Dialog* d = key_dialog();
  if (d == nullptr) return;
  DlgItemState* f = find_item(d, d->focus);
  // Focus left on an item since hidden or disabled counts as no focus, so keys cannot operate it.
  if (f != nullptr && !usable(*f)) f = nullptr;
  if (vk == VK_ESCAPE) return post_dialog_command(d->handle, ID_CANCEL, NOTE_CLICKED);
  if (vk == VK_TAB) return focus_next(d);
  // Enter goes to the focused button, else to the default button, else it is sent as ID_OK even if
  // no such item exists.
  if (vk == VK_RETURN) {
    if (f != nullptr && f->item.kind == DlgItemKind::button)
      return post_dialog_command(d->handle, f->item.id, NOTE_CLICKED);
    for (const DlgItemState& s : d->items)
      if (s.item.default_button && s.item.kind == DlgItemKind::button) {
        // A default button that is disabled or hidden uses up Enter; falling through to ID_OK
        // would get round it.
        if (usable(s)) post_dialog_command(d->handle, s.item.id, NOTE_CLICKED);
        return;
      }
    return post_dialog_command(d->handle, ID_OK, NOTE_CLICKED);
  }
  if (f == nullptr) return;
  if ((vk == VK_UP || vk == VK_DOWN) && (f->item.kind == DlgItemKind::list || f->item.kind == DlgItemKind::combo)) {
    // With nothing selected either arrow picks row 0. At the ends select_row drops the step: with
    // three rows, Down from 2 asks for 3 and nothing changes.
    const int row = f->selection < 0 ? 0 : f->selection + (vk == VK_UP ? -1 : 1);
    return select_row(d, f, row);
  }
  if (vk == VK_SPACE && (f->item.kind == DlgItemKind::button || f->item.kind == DlgItemKind::check))
    return post_dialog_command(d->handle, f->item.id, NOTE_CLICKED);
  if (f->item.kind != DlgItemKind::edit) return;
  if (vk == VK_BACK) {
    // Backspace removes the whole text when it is selected, otherwise the last byte.
    if (f->select_all) f->item.text.clear();
    else if (!f->item.text.empty()) f->item.text.pop_back();
    f->select_all = false;
    mark_dirty();
    return;
  }
  // Outside headless runs the characters arrive through dialog_char; typing here as well would
  // enter them twice.
  if (headless())
    if (const char ch = char_of_key(vk)) type_into(f, ch);
}

void dialog_char(int ch) {
  Dialog* d = key_dialog();
  // Control codes below 32, such as backspace, tab and Enter, are dropped because dialog_key acts
  // on those keys.
  if (d == nullptr || ch < 32 || ch == 127) return;
  DlgItemState* f = find_item(d, d->focus);
  if (f != nullptr && usable(*f) && f->item.kind == DlgItemKind::edit) type_into(f, char(ch));
}

void script_answer_dialog(int answer) {
  Dialog* d = foremost();
  // Any answer other than ID_OK counts as cancel. Unlike the Enter and Escape keys, the script
  // needs a usable item with that id, so a wrong script is reported.
  const int id = answer == ID_OK ? ID_OK : ID_CANCEL;
  if (usable_item(d, id, answer == ID_OK ? "answer ok" : "answer cancel") != nullptr)
    post_dialog_command(d->handle, id, NOTE_CLICKED);
}

void script_dialog_button(int id) {
  Dialog* d = foremost();
  // Not in the foremost dialog: the items inside a window (the chat's).
  if (d == nullptr || find_item(d, id) == nullptr) {
    const auto& stack = dialog_stack();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
      if (!(*it)->done && (*it)->host != nullptr && find((*it)->host) != nullptr && find_item(*it, id) != nullptr) {
        // If no window dialog has the item either, d stays the foremost one and usable_item
        // reports the error against it.
        d = *it;
        break;
      }
  }
  DlgItemState* s = usable_item(d, id, "button");
  if (s == nullptr) return;
  // A click on an edit puts the keys there.
  if (s->item.kind == DlgItemKind::edit) {
    // The same activation as a mouse press on the edit, so the script's following keys go to this
    // dialog.
    for (Dialog* o : dialog_stack()) o->active = o->modal || o == d;
    d->focus = id;
    mark_dirty();
    return;
  }
  post_dialog_command(d->handle, id, NOTE_CLICKED);
}

void script_dialog_choose(int id, int row) {
  Dialog* d = foremost();
  DlgItemState* s = usable_item(d, id, "choose");
  if (s == nullptr) return;
  // The kind and row are checked here because select_row would skip a bad row silently, and a
  // script should hear of it.
  if ((s->item.kind != DlgItemKind::list && s->item.kind != DlgItemKind::combo) || row < 0 ||
      row >= int(s->rows.size())) {
    script_error("choose " + std::to_string(id) + " " + std::to_string(row) + ": no such row in \"" + d->caption +
                 "\"");
    return;
  }
  list_select(d->handle, id, row);
  // Sent even if the row was already selected, unlike select_row, so each choose line that
  // succeeds reaches the procedure.
  post_dialog_command(d->handle, id, NOTE_SELCHANGE);
}

}  // namespace plat::wm
