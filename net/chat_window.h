// The chat window of a network game: an MDI child of the frame's client
// holding a list of lines, an entry and "Envoyer", its background the
// game's wallpaper; its system menu opens the settings (dialog 137).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>
#include "platform/types.h"

constexpr std::size_t CHAT_LINE_MAX = 255;  // bytes of one line kept, the rest cut
constexpr std::size_t CHAT_LINES_KEPT = 200;
constexpr std::size_t CHAT_ENTRY_MAX = 100;  // characters the entry takes

// Kept for the run, not saved.
struct chat_settings_record {
  std::uint8_t recipients = 15;  // a bit per machine index
  std::uint8_t beep_on_arrival = 0;
  std::uint8_t show_on_arrival = 0;    // "Afficher"
  std::uint8_t centre_on_arrival = 0;  // "Centrer" of the new-message group
  std::uint8_t beep_after_send = 0;
  std::uint8_t hide_after_send = 0;  // "Cacher": kept and shown, nothing acts on it
  std::uint8_t hot_key_on = 1;
  std::uint32_t hot_key = 118;  // F7
  std::uint8_t centre_on_hot_key = 0;
};
extern chat_settings_record chat_settings;

// The chat window, created when it does not exist; 0 without an MDI
// client to hold it.
int open_chat_window();
int chat_window_open();
void close_chat_window();
// Sends the entry's first line, after the own name, to the own machine and
// the chosen recipients.
void send_chat_line();
// Appends a line (at most CHAT_LINE_MAX bytes of it) to the open window's
// list and selects it; the net log gets "chat LINE", control bytes shown as
// '?'. With the window closed the line is lost.
void add_chat_line(const char* text);
// A received chat line: bounded by its length, never taken as a format.
void receive_chat_line(const std::uint8_t* payload, std::uint32_t length, std::uint32_t sender);
// The lines the list holds, oldest first.
std::vector<std::string> chat_lines();
// Lines the list took since the program started (closing the window keeps
// the count).
extern std::uint32_t chat_lines_taken;
// The hot key in a network game opens and shows the window; 1 when it acted.
int show_chat_on_key(std::uint32_t key);
// Dialog 137, modal over owner (the chat window: its system menu's command 1).
void open_chat_settings(plat::Hwnd owner);

// The chat items, for scripts and tests: the list, the entry, "Envoyer".
constexpr int CHAT_LIST = 1001;
constexpr int CHAT_ENTRY = 1002;
constexpr int CHAT_SEND = 1;
