// The message window (floating window 5): notices and questions by message
// kind. Until the window itself is built, kind 10 shows its text in a plain
// message box.
#pragma once
#include <cstdint>

constexpr int message_text_size = 255;
// Caption and text of kind 10; callers copy their texts in (terminated).
extern char message_title[message_text_size];
extern char message_text[message_text_size];

// Opens the message window for a message kind, which becomes the current
// kind. Kind 25 asks the quit question modally (for now a plain Yes/No box)
// and leaves its answer in quit_answer: 0 when it opens, 1 after Yes. On the
// game screen nothing else opens until the window is built (a modal box
// there would run the game tick inside the tick).
void show_message_box(int kind);
extern std::int32_t current_message_kind;  // -1 none
extern std::int32_t help_index;            // the help text message kind 5 shows
extern std::uint8_t quit_answer;

// Copies a text into message_title / message_text, cut to fit.
void set_message_title(const char* text);
void set_message_text(const char* text);
