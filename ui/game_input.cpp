#include "ui/game_input.h"

#include "platform/messages.h"
#include "view/view_scrolling.h"

// Of the keyboard only the scroll keys act yet: a press starts the view
// scrolling, a release stops it (the key is in last_key_code).
void game_screen_input(std::uint32_t message, plat::WParam, plat::LParam) {
  if (message == plat::MSG_KEYDOWN) key_scroll();
  else if (message == plat::MSG_KEYUP) stop_key_scroll();
}
