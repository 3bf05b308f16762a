// The program's message boxes for failures and string-table questions.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "platform/types.h"

// The error box's caption: string 20344.
constexpr int error_box_caption = 20344;
// Shows an already formatted text (never used as a format) in a system-modal
// box without owner, captioned with error_box_caption, OK button. Returns the answer.
int error_box(const char* text);
int error_box_text(const std::string& text);  // the same, for a text made as a string
// Shows string-table texts through the two text blocks; returns the answer.
int message_box_from_strings(plat::Hwnd owner, int text_id, int caption_id, std::uint32_t type);
int message_box_flagged(plat::Hwnd owner, const char* text, const char* caption, std::uint32_t type);

// The box call behind these routines (plat::message_box); tests may
// replace it to see what would be shown.
using MessageBoxCall = int (*)(plat::Hwnd owner, const std::string& text, const std::string& caption,
                               std::uint32_t type);
extern MessageBoxCall message_box_call;

// While one of these stands, the boxes with an OK button alone wait (the
// call answers OK at once) and are shown, in their order, by show() or when
// it goes: a caller that must act before its player answers (a leave the
// other machines wait for) still tells what failed. Questions are asked at
// once. One made while another stands leaves the holding to that one.
class held_boxes {
 public:
  held_boxes();
  ~held_boxes();
  held_boxes(const held_boxes&) = delete;
  held_boxes& operator=(const held_boxes&) = delete;
  void show();

  struct box {
    plat::Hwnd owner;
    std::string text, caption;
    std::uint32_t type;
  };

 private:
  MessageBoxCall before_;
  std::vector<box> boxes_;
};
