// The virtual clock with the silent device: periodic callbacks run in due
// order, each after the device has mixed up to its time; timers that stop
// themselves; calls posted to the GUI thread and served by every loop.
#include <thread>

#include "platform/gui_calls.h"
#include "platform/system_info.h"
#include "sound/sound_fixture.h"

using namespace plat;
using namespace sound_test;

namespace {

struct Tick {
  unsigned id;
  std::uint32_t time;
  std::size_t frames;  // captured when the callback ran
};
std::vector<Tick> g_ticks;
std::uint32_t g_start = 0;

void record(unsigned id, void*) {
  g_ticks.push_back({id, tick_count() - g_start, headless_audio_captured().size() / 2});
}

int g_self_ticks = 0;
void stop_on_third(unsigned id, void*) {
  if (++g_self_ticks == 3) stop_periodic_timer(id);
}

class Clock : public ::testing::Test {
 protected:
  void SetUp() override {
    headless_reset();
    ASSERT_TRUE(audio_open());
    headless_audio_capture(true);
    g_ticks.clear();
    g_start = tick_count();
  }
  void TearDown() override { headless_reset(); }
};

TEST_F(Clock, CallbacksRunInDueOrderAfterTheDeviceMixedUpToThem) {
  const unsigned a = start_periodic_timer(30, record, nullptr);
  const unsigned b = start_periodic_timer(50, record, nullptr);
  const unsigned c = start_periodic_timer(30, record, nullptr);  // a tie goes to the first started
  headless_advance(150);
  const std::vector<Tick> want = {{a, 30, 661},   {c, 30, 661},   {b, 50, 1102},  {a, 60, 1323},  {c, 60, 1323},
                                  {a, 90, 1984},  {c, 90, 1984},  {b, 100, 2205}, {a, 120, 2646}, {c, 120, 2646},
                                  {a, 150, 3307}, {b, 150, 3307}, {c, 150, 3307}};
  ASSERT_EQ(g_ticks.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(g_ticks[i].id, want[i].id) << i;
    EXPECT_EQ(g_ticks[i].time, want[i].time) << i;
    EXPECT_EQ(g_ticks[i].frames, want[i].frames) << i;
  }
  EXPECT_EQ(headless_audio_captured().size(), 2 * frame_at_ms(150));
}

TEST_F(Clock, ATimerThatStopsItselfRunsNoMore) {
  g_self_ticks = 0;
  const std::size_t before = wm::periodic_timer_count();
  start_periodic_timer(50, stop_on_third, nullptr);
  headless_advance(500);
  EXPECT_EQ(g_self_ticks, 3);
  EXPECT_EQ(wm::periodic_timer_count(), before);
  // Its thread is joined by the next start; that timer runs as usual.
  const unsigned next = start_periodic_timer(50, record, nullptr);
  headless_advance(100);
  EXPECT_EQ(g_ticks.size(), 2u);
  EXPECT_TRUE(stop_periodic_timer(next));
  EXPECT_FALSE(stop_periodic_timer(next));
  headless_advance(100);
  EXPECT_EQ(g_ticks.size(), 2u);
}

std::vector<int> g_calls;
bool g_box_was_open = false;
void note(void* user) { g_calls.push_back(int(reinterpret_cast<std::intptr_t>(user))); }
void note_in_box(void*) { g_box_was_open = wm::box_open(); }

TEST_F(Clock, CallsPostedFromOtherThreadsRunInOrderOnTheGuiThread) {
  g_calls.clear();
  std::thread poster([] {
    for (std::intptr_t i = 1; i <= 3; ++i) post_gui_call(note, reinterpret_cast<void*>(i));
  });
  poster.join();
  EXPECT_TRUE(g_calls.empty());  // nothing runs until a loop passes
  Msg m;
  peek_message(&m, nullptr, 0, 0, PEEK_REMOVE);
  EXPECT_EQ(g_calls, (std::vector<int>{1, 2, 3}));
  // Cancelled calls never run.
  post_gui_call(note, reinterpret_cast<void*>(7));
  cancel_gui_calls(note);
  peek_message(&m, nullptr, 0, 0, PEEK_REMOVE);
  EXPECT_EQ(g_calls, (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(post_gui_call(nullptr, nullptr));
}

TEST_F(Clock, AMessageBoxLoopServesPostedCalls) {
  g_box_was_open = false;
  post_gui_call(note_in_box, nullptr);
  EXPECT_EQ(message_box(nullptr, "texte", "titre", 0), ID_OK);
  EXPECT_TRUE(g_box_was_open);
}

// The calendar (what the mission clock counts in) moves with the virtual
// clock: two minutes of a script's waits are two minutes of play, however
// fast the run.
TEST(VirtualCalendar, SecondsFollowTheVirtualClock) {
  headless_reset();
  const std::int64_t start = epoch_seconds();
  headless_advance(125000);
  EXPECT_EQ(epoch_seconds() - start, 125);
  headless_advance(999);
  EXPECT_LE(epoch_seconds() - start, 126);
  // A fixed calendar still wins over the virtual one.
  const std::int64_t fixed = 42;
  set_epoch_seconds_override(&fixed);
  EXPECT_EQ(epoch_seconds(), 42);
  set_epoch_seconds_override(nullptr);
  headless_reset();
}

}  // namespace
