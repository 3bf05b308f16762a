// The message window (floating window 5): every question and notice the
// game puts to the player, chosen by a message kind. The kind decides the
// title, height, background, text, speech and buttons (message_kinds.h);
// only one message is up at a time and a new kind replaces the open one.
// Kind 25, the quit question, is modal.
//
// The subject of a question is prompt_subject (world/caves.h; the pending
// order action for kind 18, the unit of kinds 20 and 21, the item of kind
// 24) and the screen that asked is cave_prompt_kind (7 the character
// sheet, 10 the party selection, 19 a trap door or waterfall, 24 a cave).
#pragma once
#include <cstdint>

#include "platform/types.h"

constexpr int message_window_id = 5;
constexpr int message_box_window_width = 400;

constexpr int message_text_size = 300;
// Caption of kinds 10, 30, 39 and 40, and text of kinds 10, 29, 30, 39 and
// 40; callers copy their texts in through set_message_title / _text.
extern char message_title[message_text_size];
extern char message_text[message_text_size];

extern std::int32_t current_message_kind;  // the open or last opened kind, -1 none yet
extern std::int32_t help_index;            // the help text of kinds 5 and 9 and unknown kinds
extern std::uint8_t quit_answer;           // 1 after "Oui" to kind 25
// 1 while window 5 runs its closing step: a close of window 5 from inside
// it (begin_play's, under kind 8) is left to the close under way.
extern std::uint8_t message_window_closing;
// Kind 21's unit: the painter takes it back into prompt_subject, so that a
// window reopened after a pause shows its own unit.
extern std::uint8_t joined_unit;

// Opens the window for a kind. 0 when nothing opened: kind 25 during a
// movie, the same kind already up, or no window could be made (the kind
// then stays as it was); else 1, or for kind 25 the modal loop's result
// once the question was answered.
int show_message_box(int kind);
// The painter of window 5: the kind's picture, texts and speech, then the
// save copy of the surface.
void draw_message_box();
// The control events of window 5: the buttons' answers, Escape and the
// close box (16) and the closing of the window (90000).
void message_box_event(int slot, int user_id, int event);
int message_box_width(int kind);
int message_box_height(int kind);
// Moves a window, keeping its size, to x 100 and y = the reference
// window's screen bottom - 140, both taken in the window's parent.
void place_message_box_low(plat::Hwnd window, plat::Hwnd reference);

// Copies a text into message_title / message_text, cut to fit.
void set_message_title(const char* text);
void set_message_text(const char* text);
