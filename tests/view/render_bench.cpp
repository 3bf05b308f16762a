// Speed of the map view: render_view(0), a full
// redraw and one scroll step next to a plain copy of one view-sized frame,
// on the generated 200 x 154 level (and its night form with torch bearers)
// with its 150 units walking inside the view and the animations on, and the
// map blitters in nanoseconds a pixel. The game's own loaders read the level,
// its sheets and the unit sets from a generated folder.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/folders.h"
#include "bench_run.h"
#include "temp_folder.h"
#include "app/interface_images.h"
#include "gfx/colour_table.h"
#include "gfx/pcx.h"
#include "gfx/surfaces.h"
#include "gfx/view_extent.h"
#include "app/main_windows.h"
#include "movement/boats.h"
#include "movement/route_drawing.h"
#include "movement/unit_side_record.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/surface.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "tools/gen.h"
#include "tools/art/art.h"
#include "tools/levels/map_builder_boats.h"
#include "ui/game_screen.h"
#include "ui/selection.h"
#include "app/floating_window_lifecycle.h"
#include "view/map_blitters.h"
#include "view/night_lighting.h"
#include "view/view_scrolling.h"
#include "world/game_options.h"
#include "world/settings.h"
#include "view/scroll_position.h"
#include "view/unit_drawing.h"
#include "view/unit_facing.h"
#include "view/unit_sprite_sets.h"
#include "view/view_geometry.h"
#include "view/view_renderer.h"
#include "view/view_random.h"
#include "world/level_file.h"
#include "world/level_graphics.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/random.h"
#include "world/unit_table.h"

namespace {

struct scenario {
  const char* name;
  int view_w, view_h, desktop_w, desktop_h, zoom, units;
  const char* level = "level6";
};

constexpr scenario scenarios[] = {
    {"750x500 zoom 25, no unit", 750, 500, 1024, 768, 25, 0},
    {"750x500 zoom 25, 150 units", 750, 500, 1024, 768, 25, 150},
    {"1550x1150 zoom 25, 150 units", 1550, 1150, 1600, 1200, 25, 150},
    {"1550x1150 zoom 50, 150 units", 1550, 1150, 1600, 1200, 50, 150},
    {"750x500 zoom 25, night, torches", 750, 500, 1024, 768, 25, 150, "level7"},
};
constexpr int goal_row = 1;

std::string game_dir() {
  static std::string dir;
  if (dir.empty()) {
    dir = make_fresh_folder(test_temp_parent(), "view-bench-");
    gen::write_fixed_files(dir);
    gen::write_graphics(dir);
    gen::write_world(dir);
  }
  return dir;
}

plat::LResult plain_proc(plat::Hwnd h, std::uint32_t m, plat::WParam w, plat::LParam l) {
  return plat::def_window_proc(h, m, w, l);
}

std::vector<std::uint16_t> floor_target;
plat::Hwnd bench_window = nullptr;

// A hash of what a run leaves: the back and save buffers, the window's
// image and both random states, so that a change of the renderer's cost can
// be checked to leave the picture (and the view's and the game's random
// draws) as they were.
std::uint64_t picture_hash() {
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&](const void* p, std::size_t n) {
    const auto* b = static_cast<const std::uint8_t*>(p);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  };
  mix(back_buffer, std::size_t(buffer_pixels) * 2);
  mix(save_buffer, std::size_t(buffer_pixels) * 2);
  if (const plat::Surface* img = plat::headless_window_image(bench_window))
    mix(img->pixels.data(), img->pixels.size());
  const std::uint32_t r = random_state(), v = view_random_state();
  mix(&r, sizeof r);
  mix(&v, sizeof v);
  return h;
}

// The level on a real headless window of the scenario's size.
void set_up(const scenario& s) {
  plat::PlatformConfig cfg;
  cfg.backend = plat::Backend::headless;
  cfg.desktop_width = s.desktop_w;
  cfg.desktop_height = s.desktop_h;
  plat::headless_reset(cfg);
  game_folder = game_dir();
  plat::set_current_folder(game_folder);
  plat::WindowClass wc;
  wc.proc = plain_proc;
  wc.class_name = "ViewBench";
  plat::register_class(wc);
  const int client_w = s.view_w + 38, client_h = s.view_h + 34;
  plat::Hwnd window = plat::create_window(0, "ViewBench", "", plat::STYLE_VISIBLE, 0, 0, client_w, client_h, nullptr,
                                          0, nullptr, nullptr);
  bench_window = window;
  window_dc = plat::get_dc(window);
  view_client_width = client_w;
  view_client_height = client_h;
  surface_pitch = client_w / 8 * 8 + 8;
  buffer_height = client_h / 8 * 8 + 8;
  create_back_buffer_dcs();
  create_back_buffers();
  floor_target.assign(std::size_t(buffer_pixels), 0);
  load_pcx_picture(100, ".\\pcx\\summaryb.pcx", 0, 0, 4);  // the art's colours
  load_interface_images();
  alloc_map_planes(0);
  base_mode = 0;
  level_number = s.level[5] - '0';
  load_level_file((std::string(".\\leveldat\\") + s.level + ".lev").c_str(), 0);
  load_level_graphics();
  sprite_sets_unloaded = 0;
  allocate_unit_sprites();
  screen_mode = GAME_SCREEN;
  game_paused = 0;
  view_zoom = s.zoom;
  scroll_x = 40;
  scroll_y = 60;
  compute_view_extent();
  load_light_mask(view_cols, view_rows);
  smoke_enabled = 1;
  night_lighting_option = 1;
  open_window_count = 0;
  scroll_speed_step = 0;
  set_random_state(1);
  set_view_random_state(1);
  unit_count = s.units;
  for (int u = 0; u < unit_slots; ++u) {
    unit_record& r = unit_table[std::size_t(u)];
    unit_side_records[std::size_t(u)].drawn_marks = 255;
    if (u >= s.units) continue;
    r.status = 0;
    r.draw_state = 1;
    r.boat_plus_one = 0;
    r.action = 1;
    // Inside the drawn part of the view.
    const int w = std::min(view_cols * 25, s.view_w) - 30, h = std::min(view_rows * 25, s.view_h) - 30;
    r.x = r.drawn_x = scroll_x * 25 + random_below(w);
    r.y = r.drawn_y = scroll_y * 25 + random_below(h);
  }
}

// The fog: in sight within three cells of a unit, explored elsewhere.
// Cells whose state changes are marked, as the sight step does.
void set_fog() {
  static std::vector<std::uint8_t> in_sight;
  in_sight.assign(std::size_t(map_cell_count), 0);
  for (int u = 0; u < unit_count; ++u) {
    const unit_record& r = unit_table[std::size_t(u)];
    const int cx = (r.x + 12) / 25, cy = (r.y + 12) / 25;
    for (int y = cy - 3; y <= cy + 3; ++y)
      for (int x = cx - 3; x <= cx + 3; ++x)
        if (x >= 0 && y >= 0 && x < map_width && y < map_height) in_sight[std::size_t(y * map_width + x)] = 1;
  }
  for (int c = 0; c < map_cell_count; ++c) {
    const std::uint8_t want = in_sight[std::size_t(c)];
    const bool marked = visibility_plane[c] >= 71;
    const std::uint8_t level = want ? 70 : 1;
    if (sight_owner_plane[c] == want && (visibility_plane[c] % 71) == level) continue;
    sight_owner_plane[c] = want;
    visibility_plane[c] = std::uint8_t(level + 71);  // changed: marked for redraw
    (void)marked;
  }
}

// The movement step: the last box takes the position, the position walks
// toward a destination inside the view, the cells follow.
void walk_units() {
  const int left = scroll_x * 25, top = scroll_y * 25;
  const int right = left + std::min(view_cols * 25, view_width) - 30,
            bottom = top + std::min(view_rows * 25, view_height) - 30;
  for (int u = 0; u < unit_count; ++u) {
    unit_record& r = unit_table[std::size_t(u)];
    r.drawn_x = r.x;
    r.drawn_y = r.y;
    if (std::abs(r.x - r.dest_x) < 3 && std::abs(r.y - r.dest_y) < 3) {
      r.dest_x = left + random_below(right - left);
      r.dest_y = top + random_below(bottom - top);
    }
    r.x += r.dest_x > r.x ? 2 : r.dest_x < r.x ? -2 : 0;
    r.y += r.dest_y > r.y ? 1 : r.dest_y < r.y ? -1 : 0;
    r.x = std::clamp(r.x, left, right);
    r.y = std::clamp(r.y, top, bottom);
    r.moving = 1;
    r.stepped = 1;
    update_unit_facing(u);
    set_unit_cells(r);
  }
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

std::map<std::string, double> results;      // ns a frame by "scenario/what"
std::map<std::string, double> cpu_results;  // the same in the thread's CPU time

// The thread's CPU time in ns: on a busy machine the wall time of a frame
// also counts the time other processes held the core.
double thread_cpu_ns() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
}

template <typename F>
void timed_frames(benchmark::State& state, const std::string& key, F frame, bool walk) {
  std::vector<double> times, cpu_times;
  for (auto _ : state) {
    if (walk) {
      walk_units();
      set_fog();
    }
    const double c0 = thread_cpu_ns();
    const auto t0 = std::chrono::steady_clock::now();
    frame();
    const auto t1 = std::chrono::steady_clock::now();
    const double c1 = thread_cpu_ns();
    const double ns = std::chrono::duration<double, std::nano>(t1 - t0).count();
    times.push_back(ns);
    cpu_times.push_back(c1 - c0);
    state.SetIterationTime(ns * 1e-9);
  }
  results[key] = median(times);
  cpu_results[key] = median(cpu_times);
  state.counters["median_ns"] = results[key];
}

// Runs timed_frames for frames of walking units and fails the run when its
// frames left the picture as it was: the units walked, so frames that draw
// them change it.
template <typename F>
void timed_walking_frames(benchmark::State& state, const std::string& key, F frame) {
  const std::uint64_t before = picture_hash();
  timed_frames(state, key, frame, true);
  if (picture_hash() == before) state.SkipWithError("the frames drew nothing of the walking units");
}

void floor_copy() {
  for (int y = 0; y < view_height; ++y)
    std::memcpy(floor_target.data() + std::ptrdiff_t(y) * surface_pitch,
                back_buffer + std::ptrdiff_t(y) * surface_pitch, std::size_t(view_width) * 2);
  benchmark::ClobberMemory();
}

void BM_Scenario(benchmark::State& state) {
  const scenario& s = scenarios[state.range(0)];
  const int what = int(state.range(1));
  set_up(s);
  redraw_game_view(1);
  for (int i = 0; i < 10; ++i) {  // warm up
    walk_units();
    set_fog();
    render_view(0);
  }
  const std::string name = s.name;
  if (what == 0) timed_frames(state, name + "/floor", floor_copy, false);
  // With no unit nothing walks: those frames are the floor of a frame.
  if (what == 1 && s.units == 0)
    timed_frames(
        state, name + "/render", [] { render_view(0); }, true);
  if (what == 1 && s.units != 0) timed_walking_frames(state, name + "/render", [] { render_view(0); });
  if (what == 2 && s.units == 0)
    timed_frames(
        state, name + "/redraw", [] { redraw_game_view(1); }, true);
  if (what == 2 && s.units != 0) timed_walking_frames(state, name + "/redraw", [] { redraw_game_view(1); });
  if (what == 3 || what == 4) {
    // One cell right, then back: a step of a running scroll, as the idle
    // work takes it (the window blitter, or with a floating window open the
    // back-buffer blitter; render_full_view at 2x).
    open_window_count = what == 4 ? 1 : 0;
    const char* key = what == 3 ? "/scroll" : "/scroll_window_open";
    static int direction = 12;
    static int scrolls;
    scrolls = 0;
    timed_frames(
        state, name + key,
        [] {
          const int from = scroll_x;
          scroll_direction = direction;
          scroll_view_step();
          direction = direction == 12 ? 4 : 12;
          scrolls += scroll_x != from ? 1 : 0;
        },
        false);
    scroll_direction = 0;
    open_window_count = 0;
    if (scrolls < state.iterations()) state.SkipWithError("a step did not scroll the view");
  }
  if (what != 0)
    std::fprintf(stderr, "picture %s/%d %016llx\n", name.c_str(), what, (unsigned long long)picture_hash());
}

// A drawn route of 24 points over the view (unit 0's), while it is drawn.
void draw_a_route() {
  unit_record& u = unit_table[0];
  for (int i = 0; i <= 24; ++i) {
    waypoint& w = u.waypoints[std::size_t(i)];
    w.x = (scroll_x + 2 + (i * 7) % (view_cols - 4)) * 25;
    w.y = (scroll_y + 2 + (i * 5) % (view_rows - 4)) * 25;
    w.cell = (w.y / 25) * map_width + w.x / 25;
  }
  u.last_waypoint = 24;
  route_unit = 0;
}

// Four canoes at rest in the view, the selected one outlined.
void launch_boats() {
  static std::vector<std::uint8_t> canoes = gen::canoe_sheet();
  canoe_sprites = std::span<std::uint8_t>(canoes.data(), canoes.size());
  canoes_needed = 1;
  for (int b = 0; b < 4; ++b) gen::put_boat(b, scroll_x + 3 + 6 * b, scroll_y + 4 + 3 * b, 2 * b);
  selected_unit = 200;
}

void BM_GroupsFrame(benchmark::State& state) {
  set_up(scenarios[goal_row]);
  const int what = int(state.range(0));
  const std::string name = scenarios[goal_row].name;
  if (what == 0) {
    draw_a_route();
    route_drawing_mode = 2;
    timed_walking_frames(state, name + "/route_preview", [] { draw_path_preview(); });
    std::fprintf(stderr, "picture %s/route %016llx\n", name.c_str(), (unsigned long long)picture_hash());
    route_drawing_mode = 0;
    return;
  }
  launch_boats();
  redraw_game_view(1);
  timed_walking_frames(state, name + "/render_boats", [] { render_view(0); });
  std::fprintf(stderr, "picture %s/boats %016llx\n", name.c_str(), (unsigned long long)picture_hash());
  disable_all_boats();
  canoes_needed = 0;
}

// The map blitters, nanoseconds a pixel.
void BM_Blitter(benchmark::State& state) {
  set_up(scenarios[0]);
  const int which = int(state.range(0));
  const sprite_strip person = unit_sprite_sets[0];
  const sprite_strip ground(ground_tiles.data(), ground_tiles.size());
  target_back_buffer();
  // The restore copies from a save buffer that differs from the back one.
  if (which == 2) std::fill_n(save_buffer, buffer_pixels, std::uint16_t(0x7C1F));
  const std::vector<std::uint16_t> before(back_buffer, back_buffer + buffer_pixels);
  for (auto _ : state) {
    for (int i = 0; i < 16; ++i) {
      set_sprite_box(25 + 25 * i, 100, 25, 25);
      switch (which) {
        case 0:
          sprite_frame = 13;
          blit_unit_frame(person);
          break;
        case 1:
          sprite_frame = 1 + i;
          blit_tile16(ground);
          break;
        case 2: copy_rect_rows(save_buffer, back_buffer, 25 + 25 * i, 100, 25, 25); break;
        default:
          sprite_frame = 13;
          draw_shadow_frame_skewed(person);
          break;
      }
    }
    benchmark::ClobberMemory();
  }
  if (std::equal(before.begin(), before.end(), back_buffer)) state.SkipWithError("the blitter drew nothing");
  state.counters["ns_a_pixel"] = benchmark::Counter(double(state.iterations()) * 16 * 625,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

int main(int argc, char** argv) {
  // A brief run takes two frames of each: enough for the checks that the
  // frames change the picture and that each step scrolls.
  const bool brief = brief_run_asked(argc, argv);
  for (int i = 0; i < int(std::size(scenarios)); ++i)
    for (int what = 0; what < 5; ++what) {
      if (what == 4 && scenarios[i].zoom != 25) continue;
      static const char* names[] = {"floor", "render_view", "full_redraw", "scroll_step", "scroll_step_window_open"};
      benchmark::RegisterBenchmark((std::string(scenarios[i].name) + "/" + names[what]).c_str(), BM_Scenario)
          ->Args({i, what})
          ->UseManualTime()
          ->Iterations(brief       ? 2
                       : what == 2 ? 60
                                   : 300);
    }
  for (int what = 0; what < 2; ++what)
    benchmark::RegisterBenchmark((std::string(scenarios[goal_row].name) +
                                  (what == 0 ? "/route_preview_24_points" : "/render_view_4_boats"))
                                     .c_str(),
                                 BM_GroupsFrame)
        ->Arg(what)
        ->UseManualTime()
        ->Iterations(brief       ? 2
                     : what == 0 ? 60
                                 : 300);
  static const char* blitters[] = {"unit frame", "16-bit tile", "25x25 restore", "skewed shadow"};
  for (int b = 0; b < 4; ++b)
    benchmark::RegisterBenchmark((std::string("blitter/") + blitters[b]).c_str(), BM_Blitter)->Arg(b);
  if (!init_benchmarks(&argc, argv)) return 1;
  CheckedReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (brief) {
    benchmark::Shutdown();
    std::filesystem::remove_all(game_dir());
    return reporter.status();
  }
  std::printf("\nRatios to the floor (a plain copy of one view-sized frame), medians a frame:\n");
  for (int i = 0; i < int(std::size(scenarios)); ++i) {
    const std::string n = scenarios[i].name;
    const double floor = results[n + "/floor"], render = results[n + "/render"], redraw = results[n + "/redraw"];
    if (floor <= 0) continue;
    std::printf("  %-32s floor %9.0f ns  render_view %6.2fx  full redraw %6.2fx  scroll step %6.2fx", n.c_str(), floor,
                render / floor, redraw / floor, results[n + "/scroll"] / floor);
    if (scenarios[i].zoom == 25) std::printf("  (window open %6.2fx)", results[n + "/scroll_window_open"] / floor);
    std::printf("\n");
    if (i == goal_row) {
      std::printf("  goals (day, 150 units, fog): render_view at most 10x: %s; full redraw at most 20x: %s\n",
                  render / floor <= 10 ? "met" : "missed", redraw / floor <= 20 ? "met" : "missed");
      const double preview = results[n + "/route_preview"], boats = results[n + "/render_boats"];
      std::printf(
          "  a route preview tick of 24 points %6.2fx the full redraw (goal at most 1.1x: %s); "
          "render_view with four boats %6.2fx the frame without them (goal at most 1.3x: %s)\n",
          preview / redraw, preview / redraw <= 1.1 ? "met" : "missed", boats / render,
          boats / render <= 1.3 ? "met" : "missed");
    }
  }
  std::printf("\nThe same in the thread's CPU time (medians a frame):\n");
  for (int i = 0; i < int(std::size(scenarios)); ++i) {
    const std::string n = scenarios[i].name;
    const double floor = cpu_results[n + "/floor"];
    if (floor <= 0) continue;
    std::printf("  %-32s floor %9.0f ns  render_view %6.2fx  full redraw %6.2fx  scroll step %6.2fx", n.c_str(), floor,
                cpu_results[n + "/render"] / floor, cpu_results[n + "/redraw"] / floor,
                cpu_results[n + "/scroll"] / floor);
    if (scenarios[i].zoom == 25) std::printf("  (window open %6.2fx)", cpu_results[n + "/scroll_window_open"] / floor);
    std::printf("\n");
  }
  benchmark::Shutdown();
  std::filesystem::remove_all(game_dir());
  return reporter.status();
}
