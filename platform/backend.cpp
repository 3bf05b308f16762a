// Start and end of the layer, its settings, and the backend pump that every
// message loop runs when its queue is empty.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>
#include "platform/audio.h"
#include "platform/faults.h"
#include "platform/gui_calls.h"
#include "platform/headless.h"
#include "platform/net_session.h"
#include "platform/dialog_internal.h"
#include "platform/wm_internal.h"

namespace plat {
namespace wm {
namespace {

PlatformConfig g_config;
bool g_test_mode = false;
bool g_started = false;
std::uint32_t g_last_present = 0;  // tick_count() of the last frame shown
bool g_presented_once = false;
std::uint32_t g_frame_interval = 16;  // milliseconds between frames: the display's pace
std::uint64_t g_frames = 0;           // frames presented (counted on the headless backend too)
std::uint32_t g_shown_palette = 0;
bool g_end_session = false;    // a stop signal asked the program to end
bool g_idle_counting = false;  // test mode: simulated idle time since the script ended
std::uint32_t g_idle_start = 0;

// Shots the script asked for at a frame still to come (`shot FILE frame N`).
struct frame_shot {
  std::string path;
  std::uint64_t frame = 0;
};
std::vector<frame_shot> g_frame_shots;

// One more frame shown: the shots due at it are written as it stands.
void count_frame() {
  ++g_frames;
  for (auto it = g_frame_shots.begin(); it != g_frame_shots.end();) {
    if (it->frame != g_frames) {
      ++it;
      continue;
    }
    if (!write_shot(it->path, false)) std::fprintf(stderr, "script: shot %s could not be written\n", it->path.c_str());
    it = g_frame_shots.erase(it);
  }
}

// A change of the hardware palette shows at once as one frame, at the
// display's pace: a fade running inside one call is seen step by step.
void show_palette_frame() {
  if (!on_gui_thread()) return;
  if (!headless()) {
    const std::uint32_t since = tick_count() - g_last_present;
    if (g_presented_once && since < g_frame_interval)
      std::this_thread::sleep_for(std::chrono::milliseconds(g_frame_interval - since));
    compose();
    sdl_present();
  }
  // The headless clock stays where it is, so that both programs keep one
  // timeline whatever their display.
  take_dirty();
  g_shown_palette = hardware_palette_version();
  g_last_present = tick_count();
  g_presented_once = true;
  count_frame();
}

void on_palette_changed(Hwnd realising) {
  mark_dirty();
  for (Hwnd h : desktop()->children) send_message(h, MSG_PALETTECHANGED, WParam(realising), 0);
  show_palette_frame();
}

// Milliseconds until the next timer or key repeat, capped.
std::uint32_t idle_wait(bool has_deadline, std::uint32_t deadline, std::uint32_t cap) {
  std::uint32_t now = tick_count();
  std::uint32_t wait = cap;
  std::uint32_t t;
  auto consider = [&](std::uint32_t when) {
    std::int32_t d = std::int32_t(when - now);
    if (d < 0) d = 0;
    if (std::uint32_t(d) < wait) wait = std::uint32_t(d);
  };
  if (next_timer_due(&t)) consider(t);
  if (next_key_repeat_due(&t)) consider(t);
  if (has_deadline) consider(deadline);
  return wait;
}

}  // namespace

bool headless() { return g_config.backend == Backend::headless; }
bool test_mode() { return g_test_mode; }

void present_if_needed(bool force) {
  // Only the GUI thread draws; the sound thread's sleeps show nothing.
  if (!on_gui_thread()) return;
  std::uint32_t now = tick_count();
  if (!force && g_presented_once && now - g_last_present < g_frame_interval) return;
  if (display_is_palette() && hardware_palette_version() != g_shown_palette) mark_dirty();
  if (!take_dirty()) return;
  g_shown_palette = hardware_palette_version();
  g_last_present = now;
  g_presented_once = true;
  count_frame();
  if (headless()) return;  // counted only: shots and tests compose when they look
  compose();
  sdl_present();
}

void set_frame_interval(std::uint32_t ms) { g_frame_interval = std::clamp<std::uint32_t>(ms, 1, 100); }

std::uint64_t presented_frames() { return g_frames; }

void shot_at_frame(const std::string& path, std::uint32_t frames_ahead) {
  g_frame_shots.push_back({path, g_frames + frames_ahead});
}

void request_end_session() {
  if (g_end_session) return;
  g_end_session = true;
  std::fprintf(stderr, "stop signal: the program ends\n");
  end_open_boxes();
  end_open_dialogs();
  post_message(nullptr, MSG_NULL, 0, 0);  // a loop asleep in get_message looks again
  wake_waiting_loop();
}

void pump(bool block, bool has_deadline, std::uint32_t deadline) {
  net_service();  // the network sessions' sockets, on every pass of a loop
  present_if_needed(block);
  if (!headless()) {
    sdl_pump(block ? int(idle_wait(has_deadline, deadline, 100)) : 0);
    return;
  }
  // A scripted answer waiting for the program's own question window.
  if (offer_waiting_answer()) {
    g_idle_counting = false;
    return;
  }
  if (script_step(block, has_deadline, deadline)) {
    g_idle_counting = false;
    return;
  }
  if (g_test_mode) {
    // No script left: simulated idle time runs to the next due time.
    if (!block) return;
    std::uint32_t t;
    bool any = false;
    std::uint32_t target = 0;
    auto take = [&](std::uint32_t when) {
      if (!any || std::int32_t(when - target) < 0) target = when;
      any = true;
    };
    if (next_timer_due(&t)) take(t);
    if (next_key_repeat_due(&t)) take(t);
    if (has_deadline) take(deadline);
    if (!any) {
      std::fprintf(stderr, "headless: a message loop waits with no script left and nothing due\n");
      std::abort();
    }
    // A loop that only ever waits for its timers after the script ended
    // would run for ever: an hour of virtual idle time ends the test.
    if (!g_idle_counting) {
      g_idle_counting = true;
      g_idle_start = tick_count();
    } else if (tick_count() - g_idle_start > 3600u * 1000u) {
      std::fprintf(stderr, "headless: an hour of virtual time passed with no script left\n");
      std::abort();
    }
    clock_advance_to(target);
    return;
  }
  clock_follow_real();
  if (!block) return;
  std::this_thread::sleep_for(
      std::chrono::milliseconds(std::max<std::uint32_t>(1, idle_wait(has_deadline, deadline, 50))));
}

// kept: the windows, classes and focus kept by headless_keep_windows come
// back instead of a fresh desktop.
void start_layer(const PlatformConfig& cfg, bool test_mode, bool kept = false) {
  if (g_started) {
    stop_periodic_timers();
    audio_close();
    gdi_shutdown();
  }
  g_config = cfg;
  g_test_mode = test_mode;
  g_idle_counting = false;
  g_presented_once = false;
  g_frame_interval = 16;
  g_frames = 0;
  g_frame_shots.clear();
  g_end_session = false;
  clock_reset(cfg.backend == Backend::headless);
  gdi_set_palette_changed_hook(nullptr);  // the fresh palette is no frame of the new run
  gdi_init(cfg.display == DisplayKind::palette);
  gdi_set_palette_changed_hook(on_palette_changed);
  reset_queue();
  reset_gui_calls();
  reset_timers();
  reset_mouse();
  reset_keys();
  reset_boxes();
  reset_dialogs();
  reset_script();
  reset_compositor();
  reset_cursors();
  if (kept && have_kept_windows()) {
    restore_kept_windows();
    restore_focus();
  } else {
    reset_windows();
    reset_focus();
  }
  mark_dirty();
  g_started = true;
}

}  // namespace wm

using namespace wm;

bool end_session_requested() { return g_end_session; }

PlatformConfig config_from_environment(bool palette_program) {
  PlatformConfig c;
  c.display = palette_program ? DisplayKind::palette : DisplayKind::high_colour;
  if (const char* b = std::getenv("KSN_BACKEND"); b && b[0] != 0) {
    if (std::strcmp(b, "headless") == 0) {
      c.backend = Backend::headless;
    } else if (std::strcmp(b, "sdl") != 0) {
      c.refused = std::string("KSN_BACKEND=") + b + ": no such backend (headless, or sdl for the real window)";
    }
  }
  if (const char* s = std::getenv("KSN_SCRIPT")) c.script_path = s;
  if (const char* d = std::getenv("KSN_DESKTOP")) {
    int w = 0, h = 0;
    if (std::sscanf(d, "%dx%d", &w, &h) == 2 && w >= 320 && h >= 200 && w <= 4096 && h <= 4096) {
      c.desktop_width = w;
      c.desktop_height = h;
    } else {
      std::fprintf(stderr, "KSN_DESKTOP=%s ignored (expected WxH)\n", d);
    }
  }
  if (const char* k = std::getenv("KSN_DISPLAY")) {
    if (std::strcmp(k, "palette") == 0) c.display = DisplayKind::palette;
    if (std::strcmp(k, "highcolour") == 0 || std::strcmp(k, "highcolor") == 0) c.display = DisplayKind::high_colour;
  }
  return c;
}

bool platform_init(const PlatformConfig& cfg) {
  if (!cfg.refused.empty()) {
    std::fprintf(stderr, "%s\n", cfg.refused.c_str());
    return false;
  }
  start_layer(cfg, false);
  if (cfg.backend == Backend::headless) {
    // The script is a headless run's only input and its only way to end.
    if (cfg.script_path.empty()) {
      std::fprintf(stderr, "KSN_BACKEND=headless needs KSN_SCRIPT=FILE: without a script nothing could end the run\n");
      return false;
    }
    return script_load_file(cfg.script_path);
  }
  return sdl_start(cfg);
}

void platform_shutdown() {
  if (!g_started) return;
  stop_periodic_timers();
  audio_shutdown();
  if (!headless()) sdl_stop();
  gdi_shutdown();
  g_started = false;
}

const PlatformConfig& platform_config() { return g_config; }

std::string join_command_line(int argc, char** argv) {
  std::string r;
  for (int i = 1; i < argc; ++i) {
    if (!argv[i]) continue;
    if (!r.empty()) r += ' ';
    r += argv[i];
  }
  return r;
}

namespace {

// The layer started afresh for a test, headless and without a script; with
// `kept`, the windows headless_keep_windows kept come back.
void reset_headless_layer(const PlatformConfig& cfg, bool kept) {
  PlatformConfig c = cfg;
  c.backend = Backend::headless;
  c.script_path.clear();
  start_layer(c, true, kept);
  fault_clear_all();
}

}  // namespace

void headless_reset(const PlatformConfig& cfg) { reset_headless_layer(cfg, false); }

void headless_reset() { headless_reset(PlatformConfig{}); }

bool headless_keep_windows() {
  if (!headless() || !test_mode() || !queue_empty() || next_timer_due(nullptr)) return false;
  keep_windows();
  keep_focus();
  return true;
}

void headless_reset_kept() { reset_headless_layer(g_config, true); }

}  // namespace plat
