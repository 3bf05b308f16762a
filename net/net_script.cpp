#include "net/net_script.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "app/main_windows.h"
#include "movement/unit_side_record.h"
#include "net/chat_window.h"
#include "net/connection_screen.h"
#include "net/game_end.h"
#include "net/lobby_dialogs.h"
#include "net/machine_table.h"
#include "net/message_transport.h"
#include "net/net_log.h"
#include "net/network.h"
#include "net/start_handshake.h"
#include "net/unit_replication.h"
#include "platform/headless_commands.h"
#include "platform/window.h"
#include "ui/game_screen.h"
#include "ui/mission_end.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

enum class await_kind { machines, messages, play, settled, type, screen, chat, steps };
struct await_state {
  await_kind kind = await_kind::machines;
  long target = 0;
  std::chrono::steady_clock::time_point deadline;
  // Steps: whether the await began on the game screen, and since when (in
  // virtual time) the world has been stopped by the mission's end.
  bool began_in_play = false;
  bool stopped = false;
  std::uint32_t stopped_since = 0;
};
await_state waiting;

// A mission's end stops the world for good once it has stood this long: the
// fade and a level's change (the home fort's exit into the next level) are
// over well within it, and the screens that follow wait for the player.
constexpr std::uint32_t mission_over_ms = 5000;

bool number(const std::string& s, long low, long high, long* out) {
  if (s.empty()) return false;
  char* end = nullptr;
  const long v = std::strtol(s.c_str(), &end, 10);
  if (end == nullptr || *end != 0 || v < low || v > high) return false;
  *out = v;
  return true;
}

// The world runs here: the game screen, the start handshake over.
bool playing() { return screen_mode == GAME_SCREEN && animation_enabled != 0 && wait_dialog_open() == 0; }

// Every unit at rest and nothing of it left to send.
bool settled() {
  if (!playing()) return false;
  for (int s = 0; s < std::min(unit_count, unit_slots); ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    if (u.status != 0) continue;
    if (u.moving != 0 || u.change_bits != 0 || u.facing != u.sent_facing || u.action != u.sent_action ||
        unit_side_records[std::size_t(s)].pending_path != 0)
      return false;
  }
  return true;
}

bool steps_counted() { return std::int32_t(world_steps_begun - std::uint32_t(waiting.target)) >= 0; }

// No world step can begin any more without the player: the mission has
// ended (or, counted from play, its game screen is gone) and stayed so.
bool mission_over() {
  const bool ended = mission_end_code != 0 || (waiting.began_in_play && screen_mode != GAME_SCREEN);
  const std::uint32_t now = plat::time_get_time();
  if (!ended || !waiting.stopped) {
    waiting.stopped = ended;
    waiting.stopped_since = now;
    return false;
  }
  return now - waiting.stopped_since >= mission_over_ms;
}

bool reached() {
  switch (waiting.kind) {
    case await_kind::machines: return connected_machines == waiting.target;
    case await_kind::messages: return long(net_messages_handed) >= waiting.target;
    case await_kind::play: return playing();
    case await_kind::settled: return settled();
    case await_kind::type: return handed_type_seen(std::uint32_t(waiting.target));
    case await_kind::screen: return long(screen_mode) == waiting.target;
    case await_kind::chat: return long(chat_lines_taken) >= waiting.target;
    case await_kind::steps:
      if (steps_counted()) return true;
      // The steps still wanted will never come: the run goes on, as after
      // a `wait`, and its next lines see how the mission ended.
      if (!mission_over()) return false;
      std::fprintf(stderr, "script: net await steps: the mission ended %ld steps short\n",
                   long(std::int32_t(std::uint32_t(waiting.target) - world_steps_begun)));
      return true;
  }
  return false;
}

plat::ScriptStatus poll_await() {
  if (reached()) return plat::ScriptStatus::done;
  if (std::chrono::steady_clock::now() >= waiting.deadline) return plat::ScriptStatus::failed;
  return plat::ScriptStatus::pending;
}

plat::ScriptStatus start_await(await_kind kind, long target, const std::string& seconds_text) {
  long seconds = 0;
  if (!number(seconds_text, 1, 3600, &seconds)) return plat::ScriptStatus::failed;
  waiting.kind = kind;
  waiting.target = target;
  waiting.began_in_play = screen_mode == GAME_SCREEN && mission_end_code == 0;
  waiting.stopped = false;
  waiting.deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  return poll_await();
}

plat::ScriptStatus run_await(const std::vector<std::string>& args) {
  using plat::ScriptStatus;
  long n = 0;
  if (args.size() == 4 && (args[1] == "machines" || args[1] == "messages")) {
    if (!number(args[2], 0, 1000000, &n)) return ScriptStatus::failed;
    return start_await(args[1] == "machines" ? await_kind::machines : await_kind::messages, n, args[3]);
  }
  if (args.size() == 4 && (args[1] == "type" || args[1] == "screen" || args[1] == "chat")) {
    if (!number(args[2], 0, 1000000, &n)) return ScriptStatus::failed;
    const await_kind k = args[1] == "type"     ? await_kind::type
                         : args[1] == "screen" ? await_kind::screen
                                               : await_kind::chat;
    return start_await(k, n, args[3]);
  }
  // Steps counted from this line: the world steps run whatever the clock.
  if (args.size() == 4 && args[1] == "steps") {
    if (!number(args[2], 1, 1000000, &n)) return ScriptStatus::failed;
    return start_await(await_kind::steps, long(world_steps_begun + std::uint32_t(n)), args[3]);
  }
  if (args.size() == 3 && args[1] == "play") return start_await(await_kind::play, 0, args[2]);
  if (args.size() == 3 && args[1] == "settled") return start_await(await_kind::settled, 0, args[2]);
  return ScriptStatus::failed;
}

plat::ScriptStatus run_net(const std::vector<std::string>& args) {
  using plat::ScriptStatus;
  if (args.empty()) return ScriptStatus::failed;
  const std::string& what = args[0];
  // Away from the connection screen these lines first do what the title
  // screen's "MULTIJOUEUR" does: the planes of network play, the screen.
  if ((what == "host" || what == "join") && args.size() == 1) {
    if (screen_mode != CONNECTION_SCREEN) {
      alloc_map_planes(1);
      open_connection_screen();
    }
    // What follows the press (a lobby, a box) is for the next lines to see.
    return press_connection_button(what == "host" ? 100 : 101) != 0 ? ScriptStatus::done : ScriptStatus::failed;
  }
  // "&Jouer" of the master's lobby; a slave's set-up starts with the master's.
  if (what == "play" && args.size() == 1) {
    if (own_machine_index != 0) return network_mode != 0 ? ScriptStatus::done : ScriptStatus::failed;
    if (press_master_play() != 0) return ScriptStatus::done;
    return start_hosted_game() != 0 ? ScriptStatus::done : ScriptStatus::failed;
  }
  if (what == "ready" && args.size() == 1) {
    if (network_mode == 0) return ScriptStatus::failed;
    show_network_wait();
    return ScriptStatus::done;
  }
  if (what == "save" && args.size() == 1) {
    if (network_mode == 0 || own_machine_index != 0) return ScriptStatus::failed;
    start_network_save();
    return ScriptStatus::done;
  }
  if (what == "send" && args.size() >= 3) {
    long type = 0, dest = 0;
    if (!number(args[1], 0, 1000000, &type) || !number(args[2], 0, 255, &dest)) return ScriptStatus::failed;
    std::string text;
    for (std::size_t i = 3; i < args.size(); ++i) text += (i > 3 ? " " : "") + args[i];
    send_game_message(std::uint32_t(type), std::uint8_t(dest), text.data(), std::uint32_t(text.size()));
    return ScriptStatus::done;
  }
  if (what == "await") return run_await(args);
  return ScriptStatus::failed;
}

// "dump FILE": a line "slot x y cell facing" for every present unit.
// "dump sight FILE": this machine's sight plane, a byte a cell.
plat::ScriptStatus run_dump(const std::vector<std::string>& args) {
  using plat::ScriptStatus;
  const bool sight = args.size() == 2 && args[0] == "sight";
  if (!sight && args.size() != 1) return ScriptStatus::failed;
  std::FILE* f = std::fopen(args.back().c_str(), "wb");
  if (f == nullptr) return ScriptStatus::failed;
  bool ok = true;
  if (sight) {
    const std::size_t n = map_width > 0 && map_height > 0 ? std::size_t(map_width) * std::size_t(map_height) : 0;
    if (visibility_plane != nullptr && n <= std::size_t(plane_cell_capacity))
      ok = std::fwrite(visibility_plane, 1, n, f) == n;
  } else {
    for (int s = 0; s < std::min(unit_count, unit_slots); ++s) {
      const unit_record& u = unit_table[std::size_t(s)];
      if (u.status == 0) std::fprintf(f, "%d %d %d %d %d\n", s, int(u.x), int(u.y), int(u.cell), int(u.facing));
    }
  }
  ok = std::fclose(f) == 0 && ok;
  return ok ? ScriptStatus::done : ScriptStatus::failed;
}

plat::ScriptStatus poll_nothing() { return plat::ScriptStatus::done; }

}  // namespace

void register_net_script_commands() {
  plat::headless_add_command("net", run_net, poll_await);
  plat::headless_add_command("dump", run_dump, poll_nothing);
}
