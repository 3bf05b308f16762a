#include "app/error_boxes.h"

#include <cstring>
#include <string>
#include <utility>

#include "app/memory_blocks.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "resources/string_table.h"

namespace {

std::string string_text(int id) {
  const char* s = res::find_string(id);
  return s ? std::string(s) : std::string();
}

// Copies a string-table text into a text block; a missing block (its
// allocation failed) leaves the text in the local copy only.
void fill_block(char* block, const std::string& text) {
  if (block == nullptr) return;
  std::size_t n = text.size() < text_buffer_size - 1 ? text.size() : text_buffer_size - 1;
  std::memcpy(block, text.data(), n);
  block[n] = 0;
}

// The boxes of the held_boxes that stands, null while none does.
std::vector<held_boxes::box>* error_boxes_held = nullptr;
MessageBoxCall error_boxes_shown_by = nullptr;

int hold_or_show(plat::Hwnd owner, const std::string& text, const std::string& caption, std::uint32_t type) {
  constexpr std::uint32_t buttons = 0xF;
  if (error_boxes_held == nullptr || (type & buttons) != plat::MB_OK)
    return error_boxes_shown_by(owner, text, caption, type);
  error_boxes_held->push_back({owner, text, caption, type});
  return plat::ID_OK;
}

}  // namespace

MessageBoxCall message_box_call = &plat::message_box;

held_boxes::held_boxes() : before_(message_box_call) {
  if (error_boxes_held != nullptr) return;  // one inside another: the outer one holds
  error_boxes_held = &boxes_;
  error_boxes_shown_by = before_;
  message_box_call = &hold_or_show;
}

held_boxes::~held_boxes() { show(); }

void held_boxes::show() {
  if (error_boxes_held != &boxes_) return;
  message_box_call = before_;
  error_boxes_held = nullptr;
  error_boxes_shown_by = nullptr;
  std::vector<box> boxes = std::move(boxes_);
  boxes_.clear();
  for (const box& b : boxes) message_box_call(b.owner, b.text, b.caption, b.type);
}

int error_box_text(const std::string& text) {
  return message_box_call(nullptr, text, string_text(error_box_caption), plat::MB_OK | plat::MB_SYSTEMMODAL);
}

int error_box(const char* text) { return error_box_text(text ? text : ""); }

int message_box_from_strings(plat::Hwnd owner, int text_id, int caption_id, std::uint32_t type) {
  std::string text = string_text(text_id);
  std::string caption = string_text(caption_id);
  fill_block(text_buffer, text);
  fill_block(caption_buffer, caption);
  // The blocks hold at most 254 bytes: show what they hold.
  if (text_buffer) text = text_buffer;
  if (caption_buffer) caption = caption_buffer;
  return message_box_call(owner, text, caption, type);
}

int message_box_flagged(plat::Hwnd owner, const char* text, const char* caption, std::uint32_t type) {
  return message_box_call(owner, text ? text : "", caption ? caption : "", type);
}
