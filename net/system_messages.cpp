// What the session's system player reports: players created and destroyed,
// the session lost, a new host. Admissions, lobby departures and the end of
// a network game follow from them.
#include <cstring>
#include <string>
#include "app/error_boxes.h"
#include "app/main_windows.h"
#include "net/connection_screen.h"
#include "net/lobby_dialogs.h"
#include "net/lobby_messages.h"
#include "net/file_transfer.h"
#include "net/machine_table.h"
#include "net/net_log.h"
#include "net/network.h"
#include "net/session.h"
#include "platform/net_session.h"
#include "platform/window.h"
#include "resources/string_table.h"
#include "world/unit_codec.h"

namespace {

constexpr int put_out_string = 22049;  // "Le maître vous a exclu de la partie."

// The session or the game is over for this machine: back to the
// connection screen.
void end_network_game() {
  close_network_session();
  if (master_lobby_open != 0 && lobby_launched_flag != 0) end_master_lobby(0);
  restart_connection_screen();
}

void on_created(std::uint32_t id, const char* name) {
  if (!is_master_machine()) return;  // slaves ignore admissions
  // A player in the table already (one the lobby host listed at its start,
  // whose notice came after) is not admitted twice.
  if (machine_of_player(id) >= 0) return;
  if (connected_machines < 4 && game_started_flag == 0) admit_new_player(id, name);
  else refuse_new_player(id);
}

void on_destroyed(std::uint32_t id) {
  // The refused player going away.
  if (take_refused_player(id)) return;
  // A file the machine was sending will not be finished.
  const int gone = id == host_player_id() ? 0 : machine_of_player(id);
  if (gone >= 0) drop_file_transfer(gone);
  const bool master = is_master_machine();
  if (game_started_flag == 0) {
    if (master) {
      const int index = machine_of_player(id);
      if (index >= 1) remove_departed_machine(index);  // a player not in the table changes nothing
    } else if (id == host_player_id() || (id != 0 && id == machine_table[0].player_id)) {
      // Only the master's going ends a slave's lobby; another slave's
      // departure comes as kind 7.
      slave_lobby_quit(1);
    }
    return;
  }
  if (!master) return;  // the game's own leave messages tell who went
  if (machine_of_player(id) >= 1) end_network_game();
}

}  // namespace

void handle_system_message(const std::uint8_t* m, std::uint32_t size, std::uint32_t from, std::uint32_t to) {
  if (size < plat::NET_SYS_NOTICE_SIZE) return net_log_drop("system", from, m, size);
  const std::uint32_t type = std::uint32_t(get_le32(m));
  if (type == plat::NET_SYS_CREATE_PLAYER) {
    char name[plat::NET_NAME_BYTES];
    if (size < plat::NET_SYS_CREATE_SIZE || std::memchr(m + 8, 0, sizeof name) == nullptr)
      return net_log_drop("system created", from, m, size);
    std::memcpy(name, m + 8, sizeof name);
    const std::uint32_t id = std::uint32_t(get_le32(m + 4));
    net_log_line("system created id=" + std::to_string(id) + " name=" + net_log_text(name, sizeof name));
    if (id != 0) on_created(id, name);
    return;
  }
  if (type == plat::NET_SYS_DESTROY_PLAYER) {
    if (size < plat::NET_SYS_DESTROY_SIZE) return net_log_drop("system destroyed", from, m, size);
    const std::uint32_t id = std::uint32_t(get_le32(m + 4));
    net_log_line("system destroyed id=" + std::to_string(id));
    on_destroyed(id);
    return;
  }
  if (type == plat::NET_SYS_PUT_OUT) {
    // The master put this machine out: its player learns why it is back on
    // the connection screen.
    net_log_line("system put out");
    end_network_game();
    message_box_flagged(main_view_window, res::find_string(put_out_string), network_caption(), plat::MB_OK);
    return;
  }
  if (type == plat::NET_SYS_SESSION_LOST || type == plat::NET_SYS_HOST) {
    net_log_line(type == plat::NET_SYS_HOST ? "system host" : "system lost");
    // The host never moves: a new host ends the game as a lost session does.
    end_network_game();
    return;
  }
  net_log_drop("system kind", from, m, size);
}
