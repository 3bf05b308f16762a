// The program's message boxes for failures and string-table questions.
#pragma once
#include <cstdint>
#include "platform/types.h"

// Shows an already formatted text (never used as a format) in a system-modal
// box without owner, captioned with string 20344, OK button. Returns the answer.
int error_box(const char* text);
// Shows string-table texts through the two text blocks; returns the answer.
int message_box_from_strings(plat::Hwnd owner, int text_id, int caption_id, std::uint32_t type);
int message_box_flagged(plat::Hwnd owner, const char* text, const char* caption, std::uint32_t type);
