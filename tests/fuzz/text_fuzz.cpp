// Text files: show_text_file's reading, expansion and wrapping, and the
// wrapped message text. The first byte picks the font and the second the
// wrap width; the rest is the file and, cut to fit, the message text.
#include <array>
#include <string>

#include "fuzz_support.h"
#include "gfx/text.h"
#include "ui/message_window.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_init();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t n) {
  static const std::array<int, 8> fonts = {0, 1, 2, 4, 5, 6, 16, 0};
  if (n < 2) return 0;
  const int font = fonts[data[0] & 7];
  const int wrap = data[1] == 255 ? -1 : data[1] * 4;
  fuzz_write("textfren/in.txt", data + 2, n - 2);
  fuzz_clear_view();
  help_hotspot_next = 0;
  show_text_file(".\\textfren\\in.txt", 10, 20, font, 100, wrap);
  const std::string text(reinterpret_cast<const char*>(data + 2), n - 2);
  set_message_text(text.c_str());
  help_hotspot_next = 0;
  draw_wrapped_message_text(10, 300, font, 100, wrap < 0 ? 200 : wrap);
  return 0;
}
