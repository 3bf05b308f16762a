// Calls posted to the GUI thread. A real window is woken by an SDL event so
// that a waiting loop runs them at once.
#include "platform/gui_calls.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <deque>
#include <mutex>

namespace plat {
namespace {

struct Call {
  GuiCall fn;
  void* user;
};

std::mutex g_calls_mutex;
std::deque<Call> g_calls;

}  // namespace

bool post_gui_call(GuiCall fn, void* user) {
  if (!fn) return false;
  {
    std::lock_guard<std::mutex> lock(g_calls_mutex);
    g_calls.push_back({fn, user});
  }
  if (SDL_WasInit(SDL_INIT_EVENTS) != 0) {
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    SDL_PushEvent(&e);
  }
  return true;
}

void cancel_gui_calls(GuiCall fn) {
  std::lock_guard<std::mutex> lock(g_calls_mutex);
  g_calls.erase(std::remove_if(g_calls.begin(), g_calls.end(), [fn](const Call& c) { return c.fn == fn; }),
                g_calls.end());
}

namespace wm {

void run_gui_calls() {
  // One at a time: a call may run a loop of its own that serves the rest.
  for (;;) {
    Call c;
    {
      std::lock_guard<std::mutex> lock(g_calls_mutex);
      if (g_calls.empty()) return;
      c = g_calls.front();
      g_calls.pop_front();
    }
    c.fn(c.user);
  }
}

void reset_gui_calls() {
  std::lock_guard<std::mutex> lock(g_calls_mutex);
  g_calls.clear();
}

}  // namespace wm
}  // namespace plat
