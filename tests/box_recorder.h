// Records what the program's message boxes would show.
#pragma once
#include <string>
#include <vector>

#include "app/error_boxes.h"
#include "platform/messages.h"

// While a BoxRecorder lives, message_box_call leads to record, which stores what each box would
// show and answers ID_OK at once. The list is static, so it outlives the recorder until the next
// one clears it.
struct ShownBox {
  plat::Hwnd owner;
  std::string text;
  std::string caption;
  std::uint32_t type;
};

class BoxRecorder {
 public:
  BoxRecorder() : previous_(message_box_call) {
    shown().clear();
    message_box_call = &record;
  }
  // Puts back the saved hook, so nested recorders must end in reverse order.
  ~BoxRecorder() { message_box_call = previous_; }
  static std::vector<ShownBox>& shown() {
    static std::vector<ShownBox> boxes;
    return boxes;
  }

 private:
  static int record(plat::Hwnd owner, const std::string& text, const std::string& caption, std::uint32_t type) {
    shown().push_back({owner, text, caption, type});
    return plat::ID_OK;
  }
  MessageBoxCall previous_;
};
