#include "net/chat_window.h"

#include <algorithm>
#include <cstring>
#include "net/net_log.h"
#include "net/network.h"

namespace {
std::uint8_t chat_open = 0;
std::vector<std::string> lines;
constexpr std::uint32_t CHAT_HOT_KEY = 118;  // F7
}  // namespace

int open_chat_window() {
  chat_open = 1;
  return 1;
}

int chat_window_open() { return chat_open; }

void close_chat_window() {
  chat_open = 0;
  lines.clear();
}

void add_chat_line(const char* text) {
  // The list lives in the window: with the window closed the line is lost.
  if (text == nullptr || chat_open == 0) return;
  if (lines.size() >= CHAT_LINES_KEPT) lines.erase(lines.begin());
  lines.emplace_back(text, strnlen(text, CHAT_LINE_MAX));
  if (net_log_enabled()) net_log_line("chat " + net_log_text(lines.back().c_str(), CHAT_LINE_MAX));
}

void receive_chat_line(const std::uint8_t* payload, std::uint32_t length, std::uint32_t sender) {
  char line[CHAT_LINE_MAX + 1] = {};
  const std::size_t n = std::min<std::size_t>(length, CHAT_LINE_MAX);
  if (n != 0) std::memcpy(line, payload, n);
  add_chat_line(line);
  (void)sender;
}

const std::vector<std::string>& chat_lines() { return lines; }

int show_chat_on_key(std::uint32_t key) {
  if (network_mode == 0 || key != CHAT_HOT_KEY) return 0;
  open_chat_window();
  return 1;
}
