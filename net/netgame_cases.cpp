/*
 * Decides whether a game message may act on this machine, then runs the routine that applies it.
 * run_netgame_case finds the type's row in a constant table and checks the sender, the machine it
 * reached and the way it came before calling the row's routine. A failed check, or false from the
 * routine, goes to net_log_drop. Notices of received files enter through dispatch_file_notice,
 * which sets file_notice for run_netgame_case to take.
 */
#include "net/netgame_cases.h"

#include "combat/barricade.h"
#include "combat/skill_messages.h"
#include "combat/trap_skill.h"
#include "movement/route_drawing.h"
#include "net/game_dispatch.h"
#include "net/combat_messages.h"
#include "net/game_end.h"
#include "net/item_messages.h"
#include "net/leave_handshake.h"
#include "net/net_log.h"
#include "net/network.h"
#include "net/setup_state.h"
#include "net/start_handshake.h"
#include "net/unit_replication.h"
#include "ui/formation_window.h"
#include "ui/groups.h"

namespace {

using F = sent_by;
using O = handled_on;

// The skills' receivers of the barricade and trap messages, in the cases' form.
bool receive_barricade(const std::uint8_t* p, std::uint32_t n, int) { return receive_barricade_message(p, n); }
// A row's routine is given no message type, so this and the next two each fix the number that the
// shared receive_trap_message is called with.
bool receive_pit_dug(const std::uint8_t* p, std::uint32_t n, int sender) {
  return receive_trap_message(156, p, n, sender);
}
bool receive_pit_done(const std::uint8_t* p, std::uint32_t n, int sender) {
  return receive_trap_message(157, p, n, sender);
}
bool receive_rope_laid(const std::uint8_t* p, std::uint32_t n, int sender) {
  return receive_trap_message(158, p, n, sender);
}

// One row a type. The routines check what only their payload can tell.
constexpr net_case netgame_cases[] = {
    {3, F::master, O::any, receive_saved_game_file, "saved game file"},
    {5, F::master, O::any, receive_custom_level_file, "custom level file"},
    {16, F::any, O::master, receive_leave_request, "leave"},
    {17, F::slave, O::master, receive_leave_answer, "leave answer"},
    {18, F::slave, O::master, receive_leave_answer, "leave answer"},
    {19, F::master, O::slave, receive_leave_notice, "leave notice"},
    {20, F::master, O::slave, receive_game_started, "game started"},
    {101, F::any, O::master, receive_ready, "ready"},
    {102, F::master, O::slave, receive_start, "start"},
    {103, F::master, O::slave, receive_open_setup, "open setup"},
    {104, F::slave, O::master, receive_started, "started"},
    {105, F::master, O::slave, receive_all_started, "all started"},
    {118, F::any, O::any, receive_damage, "damage"},
    {121, F::any, O::any, receive_unit_updates, "unit updates"},
    {122, F::master, O::slave, receive_smoke_puffs, "smoke"},
    {124, F::master, O::slave, receive_tile_item_taken, "item taken"},
    {126, F::slave, O::master, receive_unequip, "unequip"},
    {127, F::any, O::any, receive_skill_state, "skill"},
    {129, F::any, O::any, receive_start_screen_info, "setup"},
    {130, F::master, O::slave, receive_start_level_notice, "start level file"},
    {135, F::any, O::any, receive_overlay_mark, "overlay mark"},
    {136, F::any, O::any, receive_item_bought, "bought"},
    {137, F::any, O::any, receive_item_sold, "sold"},
    {138, F::master, O::slave, receive_save_request, "save request"},
    {139, F::slave, O::master, receive_sight_plane, "sight plane"},
    {140, F::any, O::any, receive_resume, "resume"},
    {141, F::any, O::any, receive_pause, "pause"},
    {144, F::slave, O::master, receive_player_lost, "player lost"},
    {145, F::master_or_self, O::any, receive_game_won, "won"},
    {146, F::any, O::any, receive_game_lost, "lost"},
    {147, F::master, O::slave, receive_setup_start, "setup start"},
    {148, F::master, O::slave, receive_master_ready, "master ready"},
    {150, F::master, O::slave, receive_names_and_speed, "names"},
    {151, F::slave, O::master, arrange_formation_remote, "formation"},
    {152, F::master, O::slave, receive_projectile, "projectile"},
    {153, F::any, O::any, receive_player_name, "name"},
    {154, F::master, O::slave, receive_game_speed, "speed"},
    {155, F::any, O::any, receive_barricade, "barricade"},
    {156, F::any, O::any, receive_pit_dug, "pit dug"},
    {157, F::any, O::any, receive_pit_done, "pit done"},
    {158, F::any, O::any, receive_rope_laid, "rope trap"},
    {160, F::master, O::any, receive_watch_mode, "watch"},
    {161, F::master, O::slave, receive_sink_trap, "sink trap"},
    {162, F::master, O::slave, receive_snare_trap, "snare trap"},
    {163, F::master, O::slave, receive_pit_reset, "pit"},
    {164, F::slave, O::master, apply_remote_formation, "formation layout"},
    {166, F::slave, O::master, receive_claim_request, "claim"},
    {167, F::master, O::slave, receive_claim_granted, "claim granted"},
    {168, F::master, O::slave, receive_claim_refused, "claim refused"},
    {169, F::slave, O::master, apply_remote_route, "route"},
    {170, F::slave, O::any, receive_cell_pickup, "cell pick-up"},
    {902, F::any, O::any, receive_hello, "hello"},
    {903, F::any, O::any, receive_test_text, "text"},
};

bool file_notice = false;

// The slave rule passes whatever isn't 0, even -1, so the caller must refuse senders out of range
// itself. Under master_or_self, machine 2 accepts 0 and 2 but not 1 or 3.
bool sender_allowed(sent_by rule, int sender) {
  switch (rule) {
    case sent_by::any: return true;
    case sent_by::master: return sender == 0;
    case sent_by::slave: return sender != 0;
    case sent_by::master_or_self: return sender == 0 || sender == own_machine_index;
  }
  return false;
}

// Apart from any, both sides must agree: on machine 0 a master row compares true with true and
// passes, a slave row false with true and fails. On machine 2 it is the reverse.
bool place_allowed(handled_on rule) {
  const bool master = own_machine_index == 0;
  return rule == handled_on::any || (rule == handled_on::master) == master;
}

// Must match the rows whose message comes as a file notice. A file row missing here would have its
// notices dropped in dispatch_file_notice, yet would accept a plain frame.
bool is_file_type(std::uint32_t type) { return type == 3 || type == 5 || type == 130; }

}  // namespace

// The first match wins, so a second row of the same type would never run.
const net_case* find_netgame_case(std::uint32_t type) {
  for (const net_case& c : netgame_cases)
    if (c.type == type) return &c;
  return nullptr;
}

// True means the type has a row, even when the message was dropped; false is left for types
// without one, such as 4.
bool run_netgame_case(const game_message_header& h, const std::uint8_t* payload) {
  const net_case* c = find_netgame_case(h.type);
  if (c == nullptr) return false;
  // A sender above 3 becomes -1 and is dropped below, even on rows open to any sender; the log
  // still shows the number received.
  const int sender = h.sender <= 3 ? int(h.sender) : -1;
  // A file case from anything but its notice is a frame posing as one. The
  // mark is taken here, so that nothing the case runs in turn inherits it.
  const bool notice = file_notice;
  file_notice = false;
  const bool posing = is_file_type(h.type) != notice;
  // The order matters: || stops at the first failed check, so apply runs only for a message that
  // passed them all. Type 3 without the mark gives true != false above and never reaches its
  // routine.
  if (posing || sender < 0 || !sender_allowed(c->from, sender) || !place_allowed(c->on) ||
      !c->apply(payload, h.length, sender))
    net_log_drop(c->what, h.sender, payload, h.length);
  return true;
}

void dispatch_file_notice(const game_message_header& header, const std::uint8_t* chunk) {
  if (!is_file_type(header.type)) return net_log_drop("file notice", header.sender, chunk, header.length);
  file_notice = true;
  dispatch_game_message(header, chunk);
  // Needed in case the dispatch never got to run_netgame_case: a mark left standing would let the
  // next plain frame of a file type pass as a notice.
  file_notice = false;
}
