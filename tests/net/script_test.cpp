// The `net` lines of the headless script, on the test provider.
#include "net_fixture.h"
#include "platform/headless_commands.h"
#include "platform/window.h"
#include "ui/game_screen.h"
#include "ui/mission_end.h"

namespace nettest {
namespace {

class Script : public NetTest {};

TEST_F(Script, SendAndAwaitRunTheLoopInTenMillisecondSteps) {
  become_master(2);
  set_game_message_handlers(nullptr, record_handler, nullptr);
  plat::net_test_deliver(session(), PEER_ID + 1, game_frame(902, 1, bytes_of("a")));
  const std::uint32_t start = plat::tick_count();
  plat::headless_script_line("net send 902 255 bonjour tout le monde");
  plat::headless_script_line("net await messages 2 5");
  plat::headless_run();
  EXPECT_FALSE(plat::headless_script_failed());
  ASSERT_EQ(handed().size(), 2u);
  EXPECT_EQ(handed()[0].payload, bytes_of("bonjour tout le monde"));
  EXPECT_EQ(handed()[1].payload, bytes_of("a"));  // the receive timer's 100 ms
  const std::uint32_t spent = plat::tick_count() - start;
  EXPECT_GE(spent, 100u);
  EXPECT_EQ(spent % 10, 0u);
}

TEST_F(Script, AnAwaitThatTimesOutFailsTheRun) {
  become_master(2);
  plat::headless_script_line("net await machines 3 1");
  plat::headless_run();
  EXPECT_TRUE(plat::headless_script_failed());
}

// A stand-in for the game tick: one world step every 50 ms.
void step_tick(plat::Hwnd, std::uint32_t, std::uintptr_t, std::uint32_t) { ++world_steps_begun; }

TEST_F(Script, AwaitStepsEndsOnTheStepItCounts) {
  ASSERT_NE(plat::set_timer(frame_window, 77, 50, step_tick), 0u);
  const std::uint32_t start = plat::tick_count();
  const std::uint32_t before = world_steps_begun;
  plat::headless_script_line("net await steps 3 5");
  plat::headless_run();
  plat::kill_timer(frame_window, 77);
  EXPECT_FALSE(plat::headless_script_failed());
  EXPECT_EQ(world_steps_begun - before, 3u);
  const std::uint32_t spent = plat::tick_count() - start;
  EXPECT_GE(spent, 150u);
  EXPECT_LT(spent, 200u);
}

// The tick's stand-in again, for a mission that ends: from step end_at on
// the mission's end stands (until step resume_at, for an end that passes)
// and no step begins while it does.
std::uint32_t steps_taken = 0, end_at = 0, resume_at = 0;
void ending_tick(plat::Hwnd, std::uint32_t, std::uintptr_t, std::uint32_t) {
  if (mission_end_code != 0) {
    if (resume_at != 0 && ++steps_taken >= resume_at) mission_end_code = 0;
    return;
  }
  ++world_steps_begun;
  if (++steps_taken == end_at) mission_end_code = 1;
}

// Steps that can never come, the mission over (won, lost, its result
// waiting for the player): the await ends five seconds of virtual time
// after the end, the run going on as after a `wait`, rather than failing
// when its seconds of real time run out. An end that passes (a level's
// change) leaves the count going.
TEST_F(Script, AwaitStepsEndsWithTheMission) {
  const struct {
    const char* what;
    std::uint32_t end_at, resume_at, steps;  // steps begun in the await
    bool whole;                              // the await ran its steps
  } cases[] = {
      {"the mission ends three steps in", 3, 0, 3, false},
      {"the mission ended before the line", 0, 0, 0, false},
      {"an end that passes after 40 ticks", 3, 43, 100, true},
  };
  const std::int32_t screen = screen_mode;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    screen_mode = GAME_SCREEN;
    mission_end_code = c.end_at == 0 ? 1 : 0;
    steps_taken = 0;
    end_at = c.end_at;
    resume_at = c.resume_at;
    ASSERT_NE(plat::set_timer(frame_window, 77, 50, ending_tick), 0u);
    const std::uint32_t start = plat::tick_count();
    const std::uint32_t before = world_steps_begun;
    plat::headless_script_line("net await steps 100 20");
    plat::headless_run();
    plat::kill_timer(frame_window, 77);
    EXPECT_FALSE(plat::headless_script_failed());
    EXPECT_EQ(world_steps_begun - before, c.steps);
    if (!c.whole) {
      const std::uint32_t since_end = plat::tick_count() - start - 50 * c.end_at;
      EXPECT_GE(since_end, 5000u);
      EXPECT_LT(since_end, 5100u);
    }
    mission_end_code = 0;
    TearDown();
  }
  screen_mode = screen;
}

TEST_F(Script, MalformedLinesFail) {
  for (const char* line :
       {"net", "net send", "net send x 251 a", "net send 902 256 a", "net await machines 2", "net await players 2 5",
        "net await messages 2 0", "net await steps 0 5", "net await steps 3", "net host now"}) {
    SCOPED_TRACE(line);
    SetUp();
    plat::headless_script_line(line);
    plat::headless_run();
    EXPECT_TRUE(plat::headless_script_failed());
    TearDown();
  }
}

}  // namespace
}  // namespace nettest
