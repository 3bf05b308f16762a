// The headless script driver: every message loop that finds its queue empty
// takes the next command. `wait` moves the virtual clock in steps to each
// timer's due time, so that nested loops see their timers too.
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <sstream>
#include "platform/headless.h"
#include "platform/dialog_internal.h"
#include "platform/wm_internal.h"

namespace plat {
namespace wm {
namespace {

std::deque<std::string> g_lines;
bool g_wait_active = false;
std::uint32_t g_wait_end = 0;
// A wait runs in spans the 32-bit clock compares safely (some twelve days
// each); what a longer one still has to run after the current span.
constexpr std::uint64_t wait_span = std::uint64_t(1) << 30;
std::uint64_t g_wait_left = 0;
bool g_exhausted = false;
bool g_file_run = false;  // the script came from KSN_SCRIPT
std::deque<std::string> g_file_answers;
std::deque<std::string> g_text_answers;  // "" cancels

// What a `type` line still has to do, one step at a time: a key goes down
// or up (vk > 0), or a character without a key of its own arrives as the
// keyboard layout would give it (vk 0). One step a script step, so that
// the shift key's state is the one the key's translation reads.
struct TypeStep {
  int vk;
  bool down;
  int ch;
};
std::deque<TypeStep> g_typing;

void queue_typed_text(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    std::uint32_t cp = static_cast<unsigned char>(text[i]);
    const int extra = cp >= 0xF0 ? 3 : cp >= 0xE0 ? 2 : cp >= 0xC0 ? 1 : 0;
    if (extra) cp &= 0x3Fu >> extra;
    ++i;
    for (int k = 0; k < extra && i < text.size(); ++k, ++i)
      cp = (cp << 6) | (static_cast<unsigned char>(text[i]) & 0x3Fu);
    const int ch = unicode_to_cp1252(cp);
    if (ch <= 0) continue;
    const short key = ch == ' ' ? short(VK_SPACE) : char_to_vk(char(ch));
    if (key < 0) {
      g_typing.push_back({0, true, ch});
      continue;
    }
    const int vk = key & 0xFF;
    const bool shift = (key & 0x100) != 0;
    if (shift) g_typing.push_back({VK_SHIFT, true, 0});
    g_typing.push_back({vk, true, 0});
    g_typing.push_back({vk, false, 0});
    if (shift) g_typing.push_back({VK_SHIFT, false, 0});
  }
}

void type_step() {
  const TypeStep s = g_typing.front();
  g_typing.pop_front();
  if (s.vk) key_event(s.vk, s.down);
  else post_char(s.ch);
}

bool parse_int(const std::string& s, int* out) {
  if (s.empty()) return false;
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (!end || *end != '\0' || v < -100000 || v > 100000) return false;
  *out = int(v);
  return true;
}

// A wait's length: decimal digits only, any number of milliseconds a
// 64-bit count holds.
bool parse_ms(const std::string& s, std::uint64_t* out) {
  if (s.empty() || s.size() > 20) return false;
  std::uint64_t v = 0;
  for (const char c : s) {
    if (c < '0' || c > '9') return false;
    const std::uint64_t digit = std::uint64_t(c - '0');
    if (v > (UINT64_MAX - digit) / 10) return false;
    v = v * 10 + digit;
  }
  *out = v;
  return true;
}

bool due(std::uint32_t when, std::uint32_t now) { return std::int32_t(now - when) >= 0; }

void start_wait_span() {
  const std::uint64_t span = g_wait_left < wait_span ? g_wait_left : wait_span;
  g_wait_left -= span;
  g_wait_active = true;
  g_wait_end = tick_count() + std::uint32_t(span);
}

void bad(const std::string& line) { std::fprintf(stderr, "script: ignored line: %s\n", line.c_str()); }

void run_command(const std::string& line) {
  std::istringstream in(line);
  std::string cmd;
  in >> cmd;
  if (cmd.empty() || cmd[0] == '#') return;
  std::vector<std::string> args;
  for (std::string a; in >> a;) args.push_back(a);
  auto point = [&](Point* p) { return args.size() >= 2 && parse_int(args[0], &p->x) && parse_int(args[1], &p->y); };
  bool right = args.size() >= 3 && args[2] == "right";
  Point p;
  if (cmd == "wait") {
    // A wait is taken whole, however long; one that names no time fails the
    // run, as the rest of the script would run at other times than meant.
    std::uint64_t ms = 0;
    if (args.size() != 1 || !parse_ms(args[0], &ms)) return script_error(line + ": not a number of milliseconds");
    g_wait_left = ms;
    start_wait_span();
  } else if (cmd == "move") {
    if (!point(&p)) return bad(line);
    mouse_event(MouseEvent::move, p);
  } else if (cmd == "press" || cmd == "release" || cmd == "click") {
    if (!point(&p)) return bad(line);
    if (cmd != "release") mouse_event(right ? MouseEvent::right_down : MouseEvent::left_down, p);
    if (cmd != "press") mouse_event(right ? MouseEvent::right_up : MouseEvent::left_up, p);
  } else if (cmd == "dclick") {
    if (!point(&p)) return bad(line);
    for (int i = 0; i < 2; ++i) {
      mouse_event(MouseEvent::left_down, p);
      mouse_event(MouseEvent::left_up, p);
    }
  } else if (cmd == "key" || cmd == "keydown" || cmd == "keyup") {
    int vk = args.size() == 1 ? vk_from_name(args[0]) : 0;
    if (!vk) return bad(line);
    if (cmd != "keyup") key_event(vk, true);
    if (cmd != "keydown") key_event(vk, false);
  } else if (cmd == "activate" || cmd == "deactivate") {
    set_real_focus(cmd == "activate");
  } else if (cmd == "answer") {
    if (args.size() != 1) return bad(line);
    if (args[0] == "yes") queue_box_answer(ID_YES);
    else if (args[0] == "no") queue_box_answer(ID_NO);
    else if (args[0] == "ok") queue_box_answer(ID_OK);
    else if (args[0] == "cancel") queue_box_answer(ID_CANCEL);
    else bad(line);
  } else if (cmd == "button") {
    int id = 0;
    if (args.size() != 1 || !parse_int(args[0], &id)) return bad(line);
    script_dialog_button(id);
  } else if (cmd == "choose") {
    int id = 0, row = 0;
    if (args.size() != 2 || !parse_int(args[0], &id) || !parse_int(args[1], &row)) return bad(line);
    script_dialog_choose(id, row);
  } else if (cmd == "file") {
    // The path is the rest of the line (it may hold blanks).
    std::string path = line.substr(line.find("file") + 4);
    size_t b = path.find_first_not_of(" \t");
    path = b == std::string::npos ? std::string() : path.substr(b);
    while (!path.empty() && (path.back() == '\r' || path.back() == ' ')) path.pop_back();
    if (path.empty()) return bad(line);
    g_file_answers.push_back(path);
  } else if (cmd == "text") {
    // The text is the rest of the line, blanks inside included.
    std::string text = line.substr(line.find("text") + 4);
    const size_t b = text.find_first_not_of(" \t");
    text = b == std::string::npos ? std::string() : text.substr(b);
    while (!text.empty() && (text.back() == '\r' || text.back() == ' ')) text.pop_back();
    g_text_answers.push_back(text);
  } else if (cmd == "type") {
    // The characters of the rest of the line, typed one by one.
    std::string text = line.substr(line.find("type") + 4);
    const size_t b = text.find_first_not_of(" \t");
    text = b == std::string::npos ? std::string() : text.substr(b);
    while (!text.empty() && (text.back() == '\r' || text.back() == ' ')) text.pop_back();
    if (text.empty()) return bad(line);
    queue_typed_text(text);
  } else if (cmd == "shot") {
    const bool cursor = args.size() == 2 && args[1] == "cursor";
    int frame = 0;
    if (args.size() == 3 && args[1] == "frame") {
      if (!parse_int(args[2], &frame) || frame < 1) return bad(line);
      shot_at_frame(args[0], std::uint32_t(frame));
      return;
    }
    if (args.size() != 1 && !cursor) return bad(line);
    if (!write_shot(args[0], cursor)) std::fprintf(stderr, "script: shot %s could not be written\n", args[0].c_str());
  } else if (cmd == "close") {
    if (Hwnd f = first_frame()) post_message(f, MSG_CLOSE, 0, 0);
  } else if (cmd == "quit") {
    post_quit_message(0);
  } else if (hook_command(cmd, args, line)) {
  } else {
    bad(line);
  }
}

}  // namespace

void script_error(const std::string& what) {
  std::fprintf(stderr, "script: %s\n", what.c_str());
  if (!test_mode() && !g_file_run) return;
  std::fprintf(stderr, "script: the run fails\n");
  if (test_mode()) std::abort();
  std::fflush(nullptr);
  std::_Exit(3);
}

void reset_script() {
  g_lines.clear();
  g_wait_active = false;
  g_wait_left = 0;
  g_exhausted = false;
  g_file_run = false;
  g_file_answers.clear();
  g_text_answers.clear();
  g_typing.clear();
  reset_hook_commands();
}

bool script_load_file(const std::string& path) {
  struct stat st {};
  const bool there = ::stat(path.c_str(), &st) == 0;
  const bool file = there && S_ISREG(st.st_mode);
  std::ifstream f;
  if (file) f.open(path);
  if (!file || !f) {
    std::fprintf(stderr, "script: %s: %s\n", path.c_str(),
                 !there  ? "no such file"
                 : !file ? "not a file"
                         : "cannot be read");
    return false;
  }
  g_file_run = true;
  for (std::string line; std::getline(f, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    g_lines.push_back(line);
  }
  if (f.bad()) {
    std::fprintf(stderr, "script: %s: cannot be read\n", path.c_str());
    g_lines.clear();
    g_file_run = false;
    return false;
  }
  return true;
}

bool script_done() { return g_lines.empty() && g_typing.empty() && !g_wait_active && !hook_pending(); }

bool script_step(bool block, bool has_deadline, std::uint32_t deadline) {
  if (hook_pending()) {
    hook_step();
    return true;
  }
  if (!g_typing.empty()) {
    type_step();
    return true;
  }
  if (g_wait_active) {
    std::uint32_t now = tick_count();
    if (due(g_wait_end, now)) {
      if (g_wait_left > 0) start_wait_span();
      else g_wait_active = false;
      return true;
    }
    std::uint32_t target = g_wait_end;
    std::uint32_t t;
    if (next_timer_due(&t) && !due(t, now) && std::int32_t(t - target) < 0) target = t;
    if (next_key_repeat_due(&t) && !due(t, now) && std::int32_t(t - target) < 0) target = t;
    // A loop waiting with a time limit gets control back at its limit.
    if (has_deadline && !due(deadline, now) && std::int32_t(deadline - target) < 0) target = deadline;
    if (!block) target = now + 1;  // a polling loop sees every millisecond pass
    clock_advance_to(target);
    return true;
  }
  if (g_lines.empty()) {
    g_exhausted = true;
    return false;
  }
  g_exhausted = false;
  std::string line = g_lines.front();
  g_lines.pop_front();
  run_command(line);
  return true;
}

}  // namespace wm

using namespace wm;

void headless_script_line(const std::string& line) {
  clock_stop_following();
  g_lines.push_back(line);
}

bool headless_script_done() { return script_done(); }

bool headless_take_file_answer(std::string* path) {
  if (g_file_answers.empty()) return false;
  if (path) *path = g_file_answers.front();
  g_file_answers.pop_front();
  return true;
}

bool headless_take_text_answer(std::string* text) {
  if (g_text_answers.empty()) return false;
  const std::string answer = g_text_answers.front();
  g_text_answers.pop_front();
  if (answer.empty()) return false;
  if (text) *text = answer;
  return true;
}

}  // namespace plat
