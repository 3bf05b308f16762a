// The table of message kinds: what window 5 shows for each kind. A kind
// without a row of its own (negative, 34, 44 to 599, above 600) takes the
// help row; nothing indexes by the kind.
#pragma once
#include <array>
#include <cstdint>

// What a kind writes after its picture (and its kind file).
enum class message_content : std::uint8_t {
  none,
  file,            // a text file of ".\textfren\"
  numbered_file,   // a text file named by a number (file holds the format)
  message_text,    // the caller's message_text, wrapped
  string,          // a string-table text, drawn as it is
  names_list,      // kinds 0, 1, 14, 15
  chosen_name,     // kind 2
  allegiance,      // kind 3: the side's name
  cave_text,       // kind 20
  joining_text,    // kind 21
  base_message,    // kind 36
  failed_mission,  // kind 31: message.txt on level 25, else capture.txt
  service_end,     // kind 600
};

// Which number a numbered file (or wave) takes.
enum class message_number : std::uint8_t { none, help_index, level, subject, tutorial_step, kind };

// How a kind's own wave is played.
enum class message_speech : std::uint8_t {
  none,
  once,                   // play_wave_once (speech key 100)
  interface_when_silent,  // play_interface_wave, only while no key-100 voice plays
  interface,              // play_interface_wave
};

struct message_button {
  std::int32_t id = 0;
  std::int32_t text_id = 0;  // string-table text, else `text`
  const char* text = nullptr;
  std::int32_t hot_key = 0;
  std::uint32_t flags = 0;  // placement and default flags of the control layer
  std::int32_t value = 0;
};

struct message_kind_row {
  std::int32_t kind = 0;
  std::int32_t title_id = 0;  // 0: message_title
  std::int32_t height = 0;
  // Background: the British and French pictures (the same for both when
  // the picture does not depend on the side); a string id stands for a
  // picture named in the string table.
  std::int32_t picture_id = 0;
  const char* picture = nullptr;
  const char* french_picture = nullptr;
  bool by_side = false;
  // The kind file ".\textfren\mbox%d.txt" at (kind_file_x, kind_file_y),
  // and the kind speech ".\waves\mbox%d.wav".
  bool kind_file = false;
  std::int16_t kind_file_x = 0, kind_file_y = 0;
  bool kind_speech = false;
  // The kind's own text.
  message_content content = message_content::none;
  const char* file = nullptr;  // a name in ".\textfren\" (a format for numbered files)
  message_number number = message_number::none;
  std::int32_t string_id = 0;
  std::int16_t x = 20, y = 18;
  std::int16_t wrap = -1;  // -1 keeps the file's own lines
  // The kind's own wave in ".\waves\" (a format when numbered); the French
  // side's wave when it differs.
  message_speech speech = message_speech::none;
  const char* wave = nullptr;
  const char* french_wave = nullptr;
  std::array<message_button, 3> buttons{};
  std::int32_t button_count = 0;
};

// The row of a kind; the help row for a kind without one.
const message_kind_row& message_kind_of(int kind);
// The user id the kind's buttons give for "yes" (12, else 1), "no" (13,
// else 2), "ok" (1); 0 when the kind has none.
int message_button_for(const message_kind_row& row, int wanted);
bool message_kind_has_button(const message_kind_row& row, int id);
