// Test hooks of the headless backend.
#include "platform/headless.h"
#include "platform/wm_internal.h"

namespace plat {

namespace {
bool g_quit_seen = false;
}

int headless_run() {
  g_quit_seen = false;
  int count = 0;
  Msg m;
  // A window that still needs painting keeps the loop going after the script and the queue have
  // run out, so its paint is handled before the return.
  while (!(headless_script_done() && wm::queue_empty() && !wm::next_paint_window())) {
    // An empty peek does not end the run, as script steps may remain; the loop condition decides.
    if (!peek_message(&m, nullptr, 0, 0, PEEK_REMOVE)) continue;
    if (m.message == MSG_QUIT) {
      g_quit_seen = true;
      // Leaves before the count goes up, so the quit message is not counted and later script lines
      // stay unrun.
      break;
    }
    translate_message(&m);
    dispatch_message(&m);
    ++count;
  }
  return count;
}

bool headless_quit_seen() { return g_quit_seen; }

std::uint64_t headless_presented_frames() { return wm::presented_frames(); }

void headless_advance(std::uint32_t ms) { wm::clock_advance_to(tick_count() + ms); }

void headless_set_active(bool active) { wm::set_real_focus(active); }

const Surface* headless_window_image(Hwnd h) { return window_image(h); }

std::vector<std::uint16_t> headless_desktop_555() {
  std::vector<std::uint16_t> out;
  int w = 0, h = 0;
  wm::composed_555(&out, &w, &h);
  return out;
}

bool headless_shot(const std::string& path) { return wm::write_shot(path); }

}  // namespace plat
