// Message boxes drawn by the layer inside the desktop. A box runs its own
// modal loop that keeps dispatching the program's messages; a box with an
// owner disables the owner's top-level window while it is up. The headless
// backend answers from its script (default OK, or No) and logs every box.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include "platform/dialog_internal.h"
#include "platform/headless.h"
#include "platform/wm_internal.h"

namespace plat {
namespace wm {
namespace {

// Runs modal message boxes and collects their answers from the mouse, the keyboard or a script.
// message_box lays out a Box on its own stack, puts its address in g_boxes and pumps messages
// until finish marks it done, which is the one way a box gets its answer. Boxes can nest, and
// input goes to the last one. Answers that nobody can take yet wait in g_answers for a later box,
// dialog or program window. A box is logged when its loop has ended.
struct Box {
  BoxView view;
  std::vector<int> ids;  // answer of each button
  int answer = 0;
  bool done = false;
  Hwnd disabled_top = nullptr;
};

// The pointers lead to locals of running message_box calls, so each call must take its own out
// before it returns.
std::vector<Box*> g_boxes;  // open boxes, innermost last
// Answers given ahead of time, used in the order they came.
std::deque<int> g_answers;
std::vector<BoxRecord> g_log;
BoxAnswerTaker g_taker = nullptr;

constexpr int kPad = 12, kCaption = 18, kFrame = 3, kButtonW = 75, kButtonH = 23, kGap = 8;
// Widest line in pixels before wrap starts a new one.
constexpr int kMaxText = 440;

constexpr std::uint32_t c888(int r, int g, int b) {
  return (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | std::uint32_t(b);
}

// Fills lines word by word. A word wider than kMaxText is not cut but gets a line of its own. An
// empty paragraph still yields an empty line, so the result has at least one line, and "a\n" gives
// two.
std::vector<std::string> wrap(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t nl = text.find('\n', start);
    std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    // Drops the CR of a CR LF pair, which would otherwise be measured and drawn.
    if (!para.empty() && para.back() == '\r') para.pop_back();
    std::string line;
    size_t i = 0;
    while (i < para.size()) {
      size_t sp = para.find(' ', i);
      // The word keeps its trailing space, so joining words needs no separator.
      std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i + 1);
      if (!line.empty() && text_width(line + word, false) > kMaxText) {
        lines.push_back(line);
        line.clear();
      }
      line += word;
      i = sp == std::string::npos ? para.size() : sp + 1;
    }
    lines.push_back(line);
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return lines;
}

void layout(Box* b, std::uint32_t type) {
  // The low four bits choose the button set; a kind not handled here gets a lone OK.
  std::uint32_t kind = type & 0xF;
  if (kind == MB_YESNO) {
    b->view.buttons = {"Oui", "Non"};
    b->ids = {ID_YES, ID_NO};
  } else if (kind == MB_OKCANCEL) {
    b->view.buttons = {"OK", "Annuler"};
    b->ids = {ID_OK, ID_CANCEL};
  } else {
    b->view.buttons = {"OK"};
    b->ids = {ID_OK};
  }
  std::vector<std::string> lines = wrap(b->view.text);
  int tw = 0;
  for (auto& l : lines) tw = std::max(tw, text_width(l, false));
  // Two buttons take 2 * 75 + 8 = 158 pixels.
  int bw = int(b->ids.size()) * kButtonW + int(b->ids.size() - 1) * kGap;
  // The widest of text, button row, caption and the minimum of 180 decides. A short text with one
  // OK button gives 180 + 6 = 186.
  int w = std::max({tw + 2 * kPad, bw + 2 * kPad, text_width(b->view.caption, true) + 40, 180}) + 2 * kFrame;
  int lh = text_height();
  int h = 2 * kFrame + kCaption + kPad + int(lines.size()) * lh + kPad + kButtonH + kPad;
  const PlatformConfig& c = platform_config();
  // Limiting the size to the desktop also keeps the centred corner from going negative.
  w = std::min(w, c.desktop_width);
  h = std::min(h, c.desktop_height);
  int x = (c.desktop_width - w) / 2, y = (c.desktop_height - h) / 2;
  b->view.rect = {x, y, x + w, y + h};
  int bx = x + (w - bw) / 2, by = y + h - kFrame - kPad - kButtonH;
  for (size_t i = 0; i < b->ids.size(); ++i)
    b->view.button_rects.push_back(
        Rect{bx + int(i) * (kButtonW + kGap), by, bx + int(i) * (kButtonW + kGap) + kButtonW, by + kButtonH});
  // The wrapped lines go back into the view joined by line feeds, so drawing only has to split
  // there and need not measure again.
  std::string joined;
  for (size_t i = 0; i < lines.size(); ++i) joined += (i ? "\n" : "") + lines[i];
  b->view.text = joined;
}

// No where the box has it, otherwise the first button, which makes OK the default of an OK/Cancel
// box.
int default_answer(const Box* b) {
  return std::find(b->ids.begin(), b->ids.end(), ID_NO) != b->ids.end() ? ID_NO : b->ids.front();
}

bool has_button(const Box* b, int id) { return std::find(b->ids.begin(), b->ids.end(), id) != b->ids.end(); }

void finish(Box* b, int answer) {
  // The first answer stands; later clicks, keys or script answers change nothing.
  if (b->done) return;
  b->answer = answer;
  b->done = true;
  wake_waiting_loop();  // the box's loop may be asleep in wait_message
}

const char* answer_name(int a) {
  switch (a) {
    case ID_OK: return "ok";
    case ID_YES: return "yes";
    case ID_NO: return "no";
    case ID_CANCEL: return "cancel";
    default: return "?";
  }
}

// A scripted answer must name one of the box's buttons: "ok" given to a
// Yes/No box would otherwise read as No and a test could pass by accident.
void take_scripted_answer(Box* b, int answer) {
  if (!has_button(b, answer)) {
    std::string buttons;
    for (int id : b->ids) buttons += std::string(buttons.empty() ? "" : "/") + answer_name(id);
    script_error("answer " + std::string(answer_name(answer)) + " does not fit the box \"" + b->view.caption + "\" (" +
                 buttons + ")");
    answer = default_answer(b);
  }
  finish(b, answer);
}

// Appends one line to the file named by KSN_BOX_LOG; without that variable, or if the file cannot
// be opened, nothing is written.
void write_box_line(const std::string& caption, const std::string& text, const std::string& answer) {
  const char* path = std::getenv("KSN_BOX_LOG");
  if (!path || !*path) return;
  if (FILE* f = std::fopen(path, "ab")) {
    auto flat = [](const std::string& s) {
      std::string r;
      // Line feeds become the two characters \n and tabs become spaces, so the tabs and line feed
      // written below stay the only separators of the record.
      for (char c : s) r += c == '\n' ? std::string("\\n") : c == '\t' ? std::string(" ") : std::string(1, c);
      return r;
    };
    std::fprintf(f, "%s\t%s\t%s\n", flat(caption).c_str(), flat(text).c_str(), answer.c_str());
    std::fclose(f);
  }
}

void log_box(const std::string& caption, const std::string& text, std::uint32_t type, int answer) {
  g_log.push_back(BoxRecord{caption, text, type, answer});
  write_box_line(caption, text, answer_name(answer));
}

// One-pixel frame just inside r. The br edges are painted last and so own the top right and bottom
// left corners.
void msgbox_frame_lines(std::uint32_t* out, int w, int h, const Rect& r, std::uint32_t tl, std::uint32_t br) {
  Rect all{0, 0, w, h};
  fill_rgb(out, w, h, Rect{r.left, r.top, r.right, r.top + 1}, tl, all);
  fill_rgb(out, w, h, Rect{r.left, r.top, r.left + 1, r.bottom}, tl, all);
  fill_rgb(out, w, h, Rect{r.left, r.bottom - 1, r.right, r.bottom}, br, all);
  fill_rgb(out, w, h, Rect{r.right - 1, r.top, r.right, r.bottom}, br, all);
}

}  // namespace

bool box_open() { return !g_boxes.empty(); }
const BoxView* current_box() { return g_boxes.empty() ? nullptr : &g_boxes.back()->view; }

// Only the innermost box sees the mouse. The result tells whether the point lies on the box, not
// whether a button was hit; right and bottom edges are outside.
bool box_mouse(Point p, bool down) {
  if (g_boxes.empty()) return false;
  Box* b = g_boxes.back();
  const Rect& r = b->view.rect;
  bool inside = p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
  int hit = -1;
  for (size_t i = 0; i < b->view.button_rects.size(); ++i) {
    const Rect& br = b->view.button_rects[i];
    if (p.x >= br.left && p.x < br.right && p.y >= br.top && p.y < br.bottom) hit = int(i);
  }
  if (down) {
    // A press beside the buttons stores -1, so the release that follows cannot answer.
    b->view.pressed = hit;
    mark_dirty();
  } else {
    // Press and release must meet on the same button: pressing button 0 and letting go over button
    // 1 leaves the box open.
    if (b->view.pressed >= 0 && b->view.pressed == hit) finish(b, b->ids[size_t(hit)]);
    if (b->view.pressed >= 0) mark_dirty();
    b->view.pressed = -1;
  }
  return inside;
}

bool box_key(int vk) {
  if (g_boxes.empty()) return false;
  Box* b = g_boxes.back();
  auto has = [&](int id) { return has_button(b, id); };
  // Return and Space take the first button, so they answer Yes in a Yes/No box although its
  // default answer is No.
  if (vk == VK_RETURN || vk == VK_SPACE) finish(b, b->ids.front());
  // Escape takes the mildest button there is: Cancel, else No, else the lone OK.
  if (vk == VK_ESCAPE) finish(b, has(ID_CANCEL) ? ID_CANCEL : has(ID_NO) ? ID_NO : ID_OK);
  // O and N are the initials of the labels Oui and Non.
  if (vk == 'O' && has(ID_YES)) finish(b, ID_YES);
  if (vk == 'N' && has(ID_NO)) finish(b, ID_NO);
  // Every key counts as used while a box is up, even one that answers nothing.
  return true;
}

// The program's own window takes an answer while no box of the layer is up.
// False when it has none open.
bool give_to_taker(int answer) {
  if (g_taker == nullptr || !g_boxes.empty()) return false;
  std::string refusal;
  // The taker returns a negative number to refuse, zero when it has nothing open, and a positive
  // number when it took the answer.
  const int taken = g_taker(answer, &refusal);
  if (taken < 0) script_error("answer " + std::string(answer_name(answer)) + " does not fit " + refusal);
  // A refused answer also counts as used, so after the script error it does not linger and reach a
  // later box.
  return taken != 0;
}

// Offers the answer to the open box, then to a dialog, then to the program's own window, and
// queues it if none of them takes it.
void queue_box_answer(int answer) {
  // A box already done may still be in the list until its loop unwinds; it must not swallow the
  // next answer.
  if (!g_boxes.empty() && !g_boxes.back()->done) {
    take_scripted_answer(g_boxes.back(), answer);
    return;
  }
  // Else the foremost dialog of the layer takes "ok" and "cancel".
  if ((answer == ID_OK || answer == ID_CANCEL) && foremost_dialog() != 0) {
    script_answer_dialog(answer);
    return;
  }
  // The taker is asked only when no earlier answer waits, which keeps the answers in order.
  if (g_answers.empty() && give_to_taker(answer)) return;
  g_answers.push_back(answer);
}

// Tries the oldest answer alone and removes it only once it is used; otherwise it stays at the
// front.
bool offer_waiting_answer() {
  if (g_answers.empty() || !give_to_taker(g_answers.front())) return false;
  g_answers.pop_front();
  return true;
}

void log_dialog(const std::string& caption, const std::string& text, int result) {
  g_log.push_back(BoxRecord{caption, text, DIALOG_RECORD, result});
  // Dialog results are logged as plain numbers, not through answer_name.
  write_box_line(caption, text, std::to_string(result));
}

bool take_waiting_answer(int* answer) {
  // Only OK and Cancel fit here. A Yes or No at the front stays and holds back those behind it.
  if (g_answers.empty() || (g_answers.front() != ID_OK && g_answers.front() != ID_CANCEL)) return false;
  *answer = g_answers.front();
  g_answers.pop_front();
  return true;
}

// Only marks the boxes done; they leave the list as each message_box loop notices and returns.
void end_open_boxes() {
  for (Box* b : g_boxes) finish(b, default_answer(b));
}

void reset_boxes() {
  // Frees no box, since the list does not own them.
  g_boxes.clear();
  g_answers.clear();
  g_log.clear();
  g_taker = nullptr;
}

void draw_boxes_rgb(std::uint32_t* out, int w, int h) {
  const Rect all{0, 0, w, h};
  // Outermost first, so the innermost box ends up on top.
  for (Box* b : g_boxes) {
    const Rect& r = b->view.rect;
    fill_rgb(out, w, h, r, c888(192, 192, 192), all);
    msgbox_frame_lines(out, w, h, r, c888(192, 192, 192), c888(0, 0, 0));
    // The second frame, one pixel further in, has a light and a dark side that make the box look
    // raised.
    msgbox_frame_lines(out, w, h, Rect{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, c888(255, 255, 255),
                       c888(128, 128, 128));
    Rect band{r.left + kFrame, r.top + kFrame, r.right - kFrame, r.top + kFrame + kCaption - 1};
    fill_rgb(out, w, h, band, c888(0, 0, 128), all);
    draw_text_rgb(out, w, h, band.left + 4, band.top + 1, b->view.caption, c888(255, 255, 255), true, &band);
    int lh = text_height();
    int y = r.top + kFrame + kCaption + kPad;
    size_t start = 0;
    // Text is clipped inside the frame, which matters when layout had to cut the box to the
    // desktop height.
    Rect inner{r.left + kFrame, r.top + kFrame, r.right - kFrame, r.bottom - kFrame};
    for (;;) {
      size_t nl = b->view.text.find('\n', start);
      std::string line = b->view.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
      draw_text_rgb(out, w, h, r.left + kFrame + kPad, y, line, c888(0, 0, 0), false, &inner);
      y += lh;
      if (nl == std::string::npos) break;
      start = nl + 1;
    }
    for (size_t i = 0; i < b->view.button_rects.size(); ++i) {
      const Rect& br = b->view.button_rects[i];
      bool pressed = b->view.pressed == int(i);
      // A pressed button swaps its light and dark edges, and its label moves one pixel right and
      // down.
      msgbox_frame_lines(out, w, h, br, pressed ? c888(0, 0, 0) : c888(255, 255, 255),
                         pressed ? c888(255, 255, 255) : c888(0, 0, 0));
      msgbox_frame_lines(out, w, h, Rect{br.left + 1, br.top + 1, br.right - 1, br.bottom - 1}, c888(192, 192, 192),
                         pressed ? c888(192, 192, 192) : c888(128, 128, 128));
      const std::string& label = b->view.buttons[i];
      int tx = br.left + (br.width() - text_width(label, false)) / 2 + (pressed ? 1 : 0);
      int ty = br.top + (br.height() - lh) / 2 + (pressed ? 1 : 0);
      draw_text_rgb(out, w, h, tx, ty, label, c888(0, 0, 0), false, &br);
    }
  }
}

}  // namespace wm

using namespace wm;

// Blocks the caller until the box is answered, yet handlers of the program run meanwhile through
// dispatch_message and may open further boxes.
int message_box(Hwnd owner, const std::string& text, const std::string& caption, std::uint32_t type) {
  Box box;
  box.view.caption = caption;
  box.view.text = text;
  layout(&box, type);
  // A system-modal box disables its owner too; without an owner nothing is disabled.
  if (Window* o = find(owner)) {
    Window* top = top_level_of(o);
    // Only a window that this call disabled is noted for enabling again. A nested box with the
    // same owner finds it disabled and leaves it so for the outer box.
    if (top && !(top->style & STYLE_DISABLED)) {
      enable_window(top->handle, false);
      box.disabled_top = top->handle;
    }
  }
  release_capture();
  // The box shows the arrow, whatever cursor its owner's class had set.
  const Hcursor arrow = load_cursor(nullptr, arrow_cursor_id);
  const Hcursor before = set_cursor(arrow);
  g_boxes.push_back(&box);
  mark_dirty();
  update_app_activation();                                          // the box is an active window of the application
  // Comes before the waiting answers, so a box closed by the end of the session does not use one
  // up.
  if (end_session_requested()) finish(&box, default_answer(&box));  // nobody will answer it
  if (!box.done && !g_answers.empty()) {
    int answer = g_answers.front();
    g_answers.pop_front();
    take_scripted_answer(&box, answer);
  }
  Msg m;
  while (!box.done) {
    if (peek_message(&m, nullptr, 0, 0, PEEK_REMOVE)) {
      if (m.message == MSG_QUIT) {
        // The quit message was removed from the queue by the peek, so it has to be posted again
        // for the loop outside.
        post_quit_message(int(m.wparam));  // the outer loop ends too
        finish(&box, default_answer(&box));
        break;
      }
      translate_message(&m);
      dispatch_message(&m);
      continue;
    }
    // The box can be finished while peek_message works, so this is checked again before the loop
    // sleeps.
    if (box.done) break;
    if (headless()) {
      // A script that has run out will send no more answers, so the default ends the loop.
      if (script_done()) finish(&box, default_answer(&box));
    } else {
      wait_message(-1);
    }
  }
  // Must happen before the return, because box lives on this stack frame.
  g_boxes.erase(std::remove(g_boxes.begin(), g_boxes.end(), &box), g_boxes.end());
  // The owner may have been destroyed by a handler while the box was up.
  if (box.disabled_top && find(box.disabled_top)) enable_window(box.disabled_top, true);
  if (current_cursor() == arrow) set_cursor(before);  // unless the program chose another meanwhile
  mark_dirty();
  update_app_activation();
  // Logs the caller's text, not the wrapped copy in the view.
  log_box(caption, text, type, box.answer);
  return box.answer;
}

void record_program_box(const std::string& caption, const std::string& text, std::uint32_t type, int answer) {
  log_box(caption, text, type, answer);
}

void set_box_answer_taker(BoxAnswerTaker taker) { g_taker = taker; }

}  // namespace plat

namespace plat {

// This is the live log, not a copy: it grows with later boxes and is emptied by the clear call.
const std::vector<BoxRecord>& headless_box_log() { return wm::g_log; }
void headless_clear_box_log() { wm::g_log.clear(); }
void headless_answer_box(int answer) { wm::queue_box_answer(answer); }

}  // namespace plat
