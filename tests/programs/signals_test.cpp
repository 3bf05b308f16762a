// The game on the real window's backend (SDL's dummy driver), ended from a
// terminal: SIGINT or SIGTERM ends it through its normal shutdown, without
// the quit question.
#include <chrono>
#include <thread>

#include "startup_fixture.h"

namespace {

TEST(ProgramSignal, AStopSignalEndsTheGameThroughItsShutdownWithoutAQuestion) {
  for (int sig : {SIGTERM, SIGINT}) {
    TempFolder game, scratch;
    ASSERT_TRUE(generate_game_folder(game.path()));
    const pid_t pid = spawn_program(test_bin() + "/ksn16", {},
                                    {"KSN_BACKEND=sdl", "SDL_VIDEODRIVER=dummy",
                                     "KSN_REGISTRY=" + (scratch / "registry.txt"),
                                     "KSN_BOX_LOG=" + (scratch / "boxes.txt")},
                                    game.path());
    ASSERT_GT(pid, 0);
    // Start-up is over once the clean-exit marker says "running".
    bool started = false;
    for (int i = 0; i < 3000 && !started; ++i) {
      started = game.read("exit.dat") == std::vector<std::uint8_t>{1};
      if (!started) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(started);
    kill(pid, sig);
    EXPECT_EQ(wait_program(pid), 0) << sig;
    EXPECT_EQ(game.read("exit.dat"), std::vector<std::uint8_t>{2}) << sig;
    EXPECT_TRUE(scratch.read("boxes.txt").empty()) << "no box, no question";
  }
}

}  // namespace
