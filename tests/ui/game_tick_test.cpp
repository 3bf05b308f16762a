// The game tick of the running program: when world steps fall, what a step
// calls and in which order, and what stops or cuts short a tick.
#include <algorithm>
#include <set>

#include "app/popup_menu.h"
#include "missions/mission_clock.h"
#include "missions/tutorial_state.h"
#include "net/network.h"
#include "program_fixture.h"
#include "ui/selection_markers.h"
#include "view/animation_clocks.h"
#include "view/view_renderer.h"
#include "view/view_scrolling.h"
#include "view/view_state.h"
#include "world/level_state.h"

namespace {

// These tests step the game tick one call at a time and read what it did from a log of call notes
// and from global counters. The fixture points the log at `calls`, tick() empties it and runs one
// tick, and stepped() and step_calls() then answer from what that tick left. A test first sets the
// globals that steer the tick, above all ticks_since_step, which decides whether a world step is
// due. To change state in the middle of a tick, a test installs run_hook as call_hook, which acts
// when a chosen note comes up.
class Tick : public GameProgram {
 protected:
  // The base set-up comes first, because it brings up the program whose globals are then
  // overridden. With speed 1 and a counter of 0 the first tick makes no step; tests that want one
  // at once set the counter to 1.
  void SetUp() override {
    GameProgram::SetUp();
    call_log = &calls;
    game_speed = 1;
    ticks_since_step = 0;
  }
  // These globals outlive a test, and a failed ASSERT leaves the test body before its own resets,
  // so they are put back here before the base class tears down.
  void TearDown() override {
    network_mode = 0;
    own_machine_index = 0;
    popup_menu_open = 0;
    tutorial_mode = tutorial_step = 0;
    range_display = follow_markers_display = 0;
    level_event_code = 0;
    GameProgram::TearDown();
  }
  // One tick; its notes stay in `calls`.
  void tick() {
    // Clearing first limits the log to a single tick, so a test must read its results before the
    // next call.
    calls.clear();
    game_screen_tick();
  }
  // The note of update_units stands for a step. A tick that ends before the units move, or that
  // only draws a route preview, does not count as one.
  bool stepped() const { return std::find(calls.begin(), calls.end(), "update_units") != calls.end(); }
  // The world step's own calls, in order.
  std::vector<std::string> step_calls() const {
    // Entries must match a note exactly, arguments included. Notes from deeper calls, such as
    // update_npcs, are dropped, so the expected lists hold only what is named here. A new call in
    // the step has to be added before these tests can see it.
    static const std::set<std::string> top = {"run_tutorial_script",    "end_mission(0)",       "update_units",
                                              "run_deferred_path",      "update_world",         "send_unit_updates",
                                              "move_remote_units",      "run_demolition_event", "play_ambient_sound",
                                              "tick_selection_markers", "render_view(0)",       "update_character_ai",
                                              "update_mission_clock",   "draw_path_preview",    "mark_clock_paused",
                                              "redraw_game_view(1)"};
    std::vector<std::string> out;
    for (const std::string& c : calls)
      if (top.count(c) != 0) out.push_back(c);
    return out;
  }
};

// Hooks run at a note: they cut a step short or end the mission mid-step.
std::string hook_at;
void (*hook_action)() = nullptr;
// Does nothing unless the note equals hook_at. Both globals keep their values between tests, so
// what really switches a hook on and off is setting and clearing call_hook.
void run_hook(std::string_view name) {
  if (name == hook_at && hook_action != nullptr) hook_action();
}

// The due check comes before the tick is counted. At speed 3 the counter goes 0, 1, 2, 3 over
// ticks 1 to 3, tick 4 finds 3 and steps, and it leaves the counter at 1. The next steps therefore
// fall at 7 and 10.
TEST_F(Tick, StepsFallEveryGameSpeedTicks) {
  struct {
    int speed;
    std::vector<int> ticks;
  } cases[] = {{1, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}, {3, {4, 7, 10}}, {5, {6, 11}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed);
    game_speed = c.speed;
    ticks_since_step = 0;
    std::vector<int> steps;
    for (int t = 1; t <= 12; ++t) {
      tick();
      if (stepped()) steps.push_back(t);
    }
    EXPECT_EQ(steps, c.ticks);
  }
}

// A step that is cut short resets the counter but leaves before the tick itself is counted. At
// speed 3 tick 7 then ends with 0 instead of 1, so the following step falls at 11 and not at 10.
TEST_F(Tick, AStepCutShortComesOneTickLater) {
  struct {
    const char* name;
    const char* at;  // the note at which the tick is cut short; null: a route is drawn
    void (*action)();
  } cases[] = {
      {"the unit update refuses", "update_units", [] { mission_end_code = 1; }},
      {"the world update refuses", "update_world", [] { mission_end_code = 1; }},
      {"a route is being drawn", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    game_speed = 3;
    ticks_since_step = 0;
    std::vector<int> steps;
    for (int t = 1; t <= 12; ++t) {
      // Tick 7 is the second step that is due, so the disturbance meets a step and not an idle
      // tick.
      if (t == 7) {
        if (c.at != nullptr) {
          hook_at = c.at;
          hook_action = c.action;
          call_hook = run_hook;
        } else {
          route_drawing_mode = 2;
        }
      }
      tick();
      const bool preview = std::find(calls.begin(), calls.end(), "draw_path_preview") != calls.end();
      // With a route being drawn the preview takes the place of update_units, so stepped() alone
      // would miss tick 7 in that case.
      if (stepped() || preview) steps.push_back(t);
      // Undone after each tick, so that only tick 7 is disturbed and ticks 8 to 12 show the delay
      // it caused.
      call_hook = nullptr;
      route_drawing_mode = 0;
      mission_end_code = 0;
    }
    EXPECT_EQ(steps, (std::vector<int>{4, 7, 11}));
  }
}

// The flag phase moves with each full tick and returns to 0 after 20, while the other two move
// only with a step and return to 0 after 8 and 2. The start values lie just below those limits so
// that a few ticks cover the wrap.
TEST_F(Tick, PhasesAdvancePerTickAndPerStep) {
  game_speed = 2;
  flag_phase_counter = 19;
  phase9_counter = 7;
  phase3_counter = 1;
  ticks_since_step = 0;
  tick();  // no step
  EXPECT_EQ(flag_phase_counter, 20);
  EXPECT_EQ(phase9_counter, 7);
  tick();  // no step yet: the counter reaches 2 only now
  EXPECT_EQ(flag_phase_counter, 0);
  tick();  // a step
  ASSERT_TRUE(stepped());
  EXPECT_EQ(flag_phase_counter, 1);
  EXPECT_EQ(phase9_counter, 8);
  EXPECT_EQ(phase3_counter, 2);
  // At speed 2 the steps fall on ticks 3 and 5, so the first of these two ticks is idle and the
  // second steps.
  tick();
  tick();
  ASSERT_TRUE(stepped());
  EXPECT_EQ(phase9_counter, 0);
  EXPECT_EQ(phase3_counter, 0);
  // The early outs do not count.
  scroll_direction = 3;
  tick();
  scroll_direction = 0;
  game_running = 0;
  tick();
  game_running = 1;
  // Ticks 3, 4 and 5 took the phase from 0 to 3; the scrolling tick and the stopped one added
  // nothing.
  EXPECT_EQ(flag_phase_counter, 3);
}

TEST_F(Tick, AStepsCallsInTheirOrder) {
  struct {
    const char* name;
    int network, machine;
    std::vector<std::string> expected;
  } cases[] = {
      {"single play",
       0,
       0,
       {"run_tutorial_script", "update_units", "run_deferred_path", "update_world", "run_demolition_event",
        "play_ambient_sound", "render_view(0)", "update_character_ai", "update_mission_clock"}},
      {"network master",
       2,
       0,
       {"run_tutorial_script", "update_units", "run_deferred_path", "update_world", "send_unit_updates",
        "run_demolition_event", "play_ambient_sound", "render_view(0)", "update_character_ai",
        "update_mission_clock"}},
      {"network slave",
       2,
       1,
       {"run_tutorial_script", "update_units", "run_deferred_path", "update_world", "send_unit_updates",
        "move_remote_units", "run_demolition_event", "play_ambient_sound", "render_view(0)", "update_character_ai",
        "update_mission_clock"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    network_mode = c.network;
    own_machine_index = c.machine;
    tutorial_mode = 1;
    level_event_code = 54;
    // Makes a step due on the very next tick at speed 1, whatever the previous case left in the
    // counter.
    ticks_since_step = 1;
    tick();
    EXPECT_EQ(step_calls(), c.expected);
  }
  // Without the tutorial and the armed demolition they are left out.
  network_mode = own_machine_index = 0;
  tutorial_mode = 0;
  level_event_code = 0;
  ticks_since_step = 1;
  tick();
  EXPECT_EQ(step_calls(),
            (std::vector<std::string>{"update_units", "run_deferred_path", "update_world", "play_ambient_sound",
                                      "render_view(0)", "update_character_ai", "update_mission_clock"}));
}

// The first checks compare the whole log, not the filtered list, so they also prove that nothing
// deeper ran.
TEST_F(Tick, AStoppedWorldOnlyMarksTheClockPaused) {
  clock_pause_pending = 0;
  game_running = 0;
  ticks_since_step = 1;
  tick();
  EXPECT_EQ(calls, (std::vector<std::string>{"mark_clock_paused"}));
  tick();
  EXPECT_TRUE(calls.empty());  // marked once
  // An armed route lets the world run; a route being drawn only draws.
  route_drawing_mode = 1;
  ticks_since_step = 1;
  tick();
  EXPECT_TRUE(stepped());
  route_drawing_mode = 2;
  ticks_since_step = 1;
  tick();
  EXPECT_EQ(step_calls(), (std::vector<std::string>{"draw_path_preview"}));
  // A pause outranks drawing a route: mode 2 is still set here, yet even the preview is left out.
  game_paused = 1;
  ticks_since_step = 1;
  tick();
  EXPECT_TRUE(step_calls().empty());
  game_paused = 0;
  route_drawing_mode = 0;
  game_running = 1;
}

TEST_F(Tick, ScrollingOrAMissionEndStopsTheTick) {
  scroll_direction = 2;
  ticks_since_step = 1;
  tick();
  EXPECT_TRUE(calls.empty());
  scroll_direction = 0;
  mission_end_code = 1;
  tick();
  EXPECT_TRUE(calls.empty());
  mission_end_code = 0;
}

// The step that ends the mission also asks for a full redraw (a death, the
// windows removed): none is made over the view the end's fade left.
TEST_F(Tick, AMissionEndingMidStep) {
  // The note of update_npcs falls inside update_world, so the mission ends while the world update
  // is under way. The redraw asked for there appears in neither expected list, which shows that it
  // was dropped.
  hook_at = "update_npcs";
  hook_action = [] {
    mission_end_code = 1;
    redraw_game_view(1);
  };
  struct {
    const char* name;
    int network;
    std::vector<std::string> expected;
  } cases[] = {
      {"single play stops after the world update", 0, {"update_units", "run_deferred_path", "update_world"}},
      {"a network game only skips the clock",
       2,
       {"update_units", "run_deferred_path", "update_world", "send_unit_updates", "play_ambient_sound",
        "render_view(0)", "update_character_ai"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    network_mode = c.network;
    mission_end_code = 0;
    ticks_since_step = 1;
    call_hook = run_hook;
    tick();
    call_hook = nullptr;
    EXPECT_EQ(step_calls(), c.expected);
    // The counter was reset to 0 and this tick counted, giving 1. A mission that ends as early as
    // the update_world note leaves 0 instead, as the test of steps cut short shows.
    EXPECT_EQ(ticks_since_step, 1);  // the step still counts
  }
  mission_end_code = 0;
  network_mode = 0;
}

TEST_F(Tick, ATutorialEndEndsTheMissionBeforeAnyUnitMoves) {
  tutorial_mode = 1;
  // At step 20 the tutorial script ends the mission itself, and the tick leaves before
  // update_units.
  tutorial_step = 20;
  ticks_since_step = 1;
  tick();
  EXPECT_EQ(step_calls(), (std::vector<std::string>{"run_tutorial_script", "end_mission(0)"}));
  EXPECT_EQ(mission_end_code, 1);
  EXPECT_EQ(mission_outcome, 0);
  mission_end_code = 0;
}

// Four requests by two routes, three calls and the flag, must merge into one redraw as the last
// call of the step. The gate and the flag have to be 0 afterwards, or later redraws would be held
// back or repeated.
TEST_F(Tick, RedrawsAskedForDuringATickAreMadeOnceAtItsEnd) {
  hook_at = "update_npcs";
  hook_action = [] {
    redraw_game_view(1);
    redraw_game_view(1);
    tick_redraw_request = 1;
    redraw_game_view(1);
  };
  call_hook = run_hook;
  ticks_since_step = 1;
  tick();
  call_hook = nullptr;
  const std::vector<std::string> s = step_calls();
  EXPECT_EQ(std::count(s.begin(), s.end(), "redraw_game_view(1)"), 1);
  EXPECT_EQ(s.back(), "redraw_game_view(1)");
  EXPECT_EQ(view_redraw_gate, 0);
  EXPECT_EQ(tick_redraw_request, 0);
  // Outside a tick a redraw is made at once.
  calls.clear();
  redraw_game_view(1);
  EXPECT_EQ(step_calls(), (std::vector<std::string>{"redraw_game_view(1)"}));
}

TEST_F(Tick, ANetworkPopUpMenuStopsTheRenderButNotTheWorld) {
  hook_at = "update_npcs";
  // Asks for a redraw in both cases, so its absence in the network case is due to the menu and not
  // to a lack of request.
  hook_action = [] { tick_redraw_request = 1; };
  for (int network : {2, 0}) {
    SCOPED_TRACE(network);
    network_mode = network;
    popup_menu_open = 1;
    ticks_since_step = 1;
    call_hook = run_hook;
    tick();
    call_hook = nullptr;
    const std::vector<std::string> s = step_calls();
    const bool rendered = std::count(s.begin(), s.end(), "render_view(0)") != 0;
    const bool redrawn = std::count(s.begin(), s.end(), "redraw_game_view(1)") != 0;
    EXPECT_TRUE(stepped());
    EXPECT_EQ(rendered, network == 0);
    EXPECT_EQ(redrawn, network == 0);
  }
  popup_menu_open = 0;
  network_mode = 0;
}

// Each display value is 0 when off and 1 when steadily on; a higher one is counted down by one per
// step. If either is still above 1 after that, a full redraw replaces the render: 3 becomes 2 and
// redraws, 2 becomes 1 and renders.
TEST_F(Tick, SelectionMarkersTakeThePlaceOfTheRender) {
  struct {
    std::uint8_t range, follow;
    bool markers, rendered, redrawn;
  } cases[] = {
      {0, 0, false, true, false}, {1, 0, true, true, false},  // no change: the view is rendered
      {0, 1, true, true, false},  {3, 0, true, false, true},  // a pending redraw, counted down to 2
      {1, 3, true, false, true},  {2, 0, true, true, false},  // counted down to 1: rendered
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.range) + " " + std::to_string(c.follow));
    range_display = c.range;
    follow_markers_display = c.follow;
    ticks_since_step = 1;
    tick();
    const std::vector<std::string> s = step_calls();
    EXPECT_EQ(std::count(s.begin(), s.end(), "tick_selection_markers") != 0, c.markers);
    EXPECT_EQ(std::count(s.begin(), s.end(), "render_view(0)") != 0, c.rendered);
    EXPECT_EQ(std::count(s.begin(), s.end(), "redraw_game_view(1)") != 0, c.redrawn);
  }
}

// Here the real message loop calls the tick, not the fixture. The number of steps depends on
// timing, so only a lower bound is asked for.
TEST_F(Tick, TheMessageLoopDrivesTheTickAtSpeedOne) {
  run_for(20);
  calls.clear();
  const std::uint8_t phase = flag_phase_counter;
  run_for(500);
  EXPECT_GE(std::count(calls.begin(), calls.end(), "update_world"), 4);
  EXPECT_NE(flag_phase_counter, phase);
}

}  // namespace
