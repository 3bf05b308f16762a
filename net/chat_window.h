// The chat window of a network game. For now a record: whether it is open
// and the lines it holds; nothing is drawn.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

constexpr std::size_t CHAT_LINE_MAX = 255;  // bytes of one line kept, the rest cut
constexpr std::size_t CHAT_LINES_KEPT = 200;

int open_chat_window();
int chat_window_open();
void close_chat_window();
// Appends a line (at most CHAT_LINE_MAX bytes of it) to the open window's
// list; the net log gets "chat LINE", control bytes shown as '?'.
void add_chat_line(const char* text);
// A received chat line: bounded by its length, never taken as a format.
void receive_chat_line(const std::uint8_t* payload, std::uint32_t length, std::uint32_t sender);
const std::vector<std::string>& chat_lines();
// The hot key (F7) in a network game opens the window; 1 when it acted.
int show_chat_on_key(std::uint32_t key);
