/*
 * Takes each message the transport delivers, records the case it reached and runs it on this
 * machine. A type without a case goes no further; otherwise the machine table is applied first,
 * then run_netgame_case gets the message and ends the dispatch when it returns true. What is left
 * is tried against the handlers named here by type, and a handler that returns false has its
 * message logged as dropped. The same code answers small queries from other machines and shows the
 * outcome of the radio question. It also sends the machine table and replaces the local one only
 * after checking what arrived.
 */
#include "net/game_dispatch.h"

#include <cstring>
#include "app/control_state.h"
#include "app/error_boxes.h"
#include "app/main_windows.h"
#include "combat/unit_orders.h"
#include "combat/spotting.h"
#include "net/lobby_dialogs.h"
#include "net/lobby_messages.h"
#include "movement/group_move.h"
#include "net/machine_table.h"
#include "net/net_log.h"
#include "net/netgame_cases.h"
#include "net/network.h"
#include "net/payload_reader.h"
#include "platform/window.h"
#include "ui/animal_control.h"
#include "ui/character_window.h"
#include "ui/command_menus.h"
#include "ui/item_orders.h"
#include "ui/start_positions.h"
#include "world/unit_codec.h"

namespace {

// Oldest first and never longer than 256, which record_case keeps true; dispatched_cases hands out
// a reference to this vector, so its contents change with the next message.
std::vector<dispatched_case> cases;

// The oldest entry goes before the new one is added: with 256 recorded, the erase leaves 255 and
// the push makes 256 again.
void record_case(const game_message_header& h, message_family f) {
  if (cases.size() >= 256) cases.erase(cases.begin());
  cases.push_back(dispatched_case{h.type, h.sender, f});
}

bool in(std::uint32_t t, std::initializer_list<std::uint32_t> list) {
  for (std::uint32_t v : list)
    if (v == t) return true;
  return false;
}

}  // namespace

// Sorts a type by plain list lookup, so 138 gives game_end and 2 gives none. type_has_case builds
// on this result: a type taken out of its list, and not named there, is no longer dispatched at
// all.
message_family family_of_type(std::uint32_t t) {
  if (in(t, {3, 5, 16, 17, 18, 19, 20, 101, 102, 103, 104, 105, 147, 148, 150, 153, 154, 166, 167, 168, 902, 903}))
    return message_family::setup;
  if (t == 110) return message_family::machine_table;
  if (t == 129) return message_family::setup_screen;
  if (t == 130) return message_family::skirmish;
  if (in(t, {111, 114, 115, 116, 117, 118, 127, 128, 132, 134, 151, 152, 164, 165, 169}))
    return message_family::actions;
  if (in(t, {121, 122})) return message_family::replication;
  if (in(t, {138, 139, 140, 141, 144, 145, 146, 160})) return message_family::game_end;
  if (in(t, {119, 120, 123, 124, 125, 126, 131, 133, 135, 136, 137, 155, 156, 157, 158, 161, 162, 163, 170, 171}))
    return message_family::items;
  return message_family::none;
}

// 112, 113 and 149 belong to no family yet count as cases, so they are recorded with family none
// instead of being ignored.
bool type_has_case(std::uint32_t t) { return family_of_type(t) != message_family::none || in(t, {112, 113, 149}); }

const std::vector<dispatched_case>& dispatched_cases() { return cases; }
void clear_dispatched_cases() { cases.clear(); }

void dispatch_game_message(const game_message_header& header, const std::uint8_t* payload) {
  // 2 (the file prologue), the send notice (11) and every type without a
  // case are ignored.
  if (!type_has_case(header.type)) return;
  const message_family f = family_of_type(header.type);
  record_case(header, f);
  // Applied ahead of run_netgame_case, so whatever that call does with message 110 already sees
  // the new table.
  if (f == message_family::machine_table) receive_machine_table(header, payload);
  // True means the message is dealt with; the handlers below must not run for it a second time.
  if (run_netgame_case(header, payload)) return;
  // The transport checked that the sender index is the machine that sent.
  if (header.type == target_order_message) receive_target_order(header.sender, payload, header.length);
  // A group move is the master's to plan; animal control is applied everywhere.
  if (header.type == 115 && own_machine_index == 0 && !apply_group_move(payload, header.length, int(header.sender)))
    net_log_drop("group move", header.sender, payload, header.length);
  if (header.type == 165 && !receive_animal_control(payload, header.length, int(header.sender)))
    net_log_drop("animal control", header.sender, payload, header.length);
  if (header.type == 131 && !receive_start_position(int(header.sender), payload, header.length))
    net_log_drop("start position", header.sender, payload, header.length);
  if (header.type == 119 && !receive_item_laid(int(header.sender), payload, header.length))
    net_log_drop("item laid", header.sender, payload, header.length);
  if (header.type == 133 && !receive_item_given(int(header.sender), payload, header.length))
    net_log_drop("item given", header.sender, payload, header.length);
  if (header.type == speech_message && !receive_speech_message(payload, header.length, int(header.sender)))
    net_log_drop("speech", header.sender, payload, header.length);
  // Sending a unit to an item is the master's to plan; a recruit is placed
  // everywhere.
  if (header.type == 132 && own_machine_index == 0 &&
      !receive_unit_to_item(payload, header.length, int(header.sender)))
    net_log_drop("unit to item", header.sender, payload, header.length);
  if (header.type == recruit_message && !receive_recruit(payload, header.length, int(header.sender)))
    net_log_drop("recruit", header.sender, payload, header.length);
}

// The order of the arguments is the order of the handlers: queries, game messages, data.
void register_game_net_callbacks() {
  set_game_message_handlers(answer_net_query, dispatch_game_message, net_data_callback);
}

// Writes just the first four bytes of the answer, as a little-endian number. A request with
// another code leaves the buffer as it was passed in.
void answer_net_query(const reply_round& query, std::uint8_t* answer24) {
  const std::uint32_t code = request_code(query.request);
  if (code == REQUEST_WAIT_DIALOG) put_le32(answer24, wait_dialog_open() != 0 ? 1 : 0);
  // The test screen's question: is its radio button 13 on the main view down?
  if (code == REQUEST_RADIO) put_le32(answer24, is_control_pressed(100, 13));
}

// Fills the third handler place; the reply is left as it came.
void net_data_callback(const game_message_header&, const std::uint8_t*, std::vector<std::uint8_t>*) {}

// Acts only once the replies received equal those expected, so an unfinished round shows nothing.
// One answer that arrived with value 0 is enough for the second text; entries that never arrived
// are passed over.
void show_radio_answers(const reply_round& round) {
  if (request_code(round.request) != REQUEST_RADIO || round.received_replies != round.expected_replies) return;
  bool all = true;
  for (const reply_answer& a : round.answers)
    if (a.received != 0 && a.value == 0) all = false;
  // \xE9 is the single Latin-1 byte for an accented e. The character after it must not be a
  // hexadecimal digit, or it would be read as part of the escape; here an s and a space end it.
  message_box_call(main_view_window,
                   all ? "Tous les autres joueurs ont cliqu\xE9s dans 'N3'"
                       : "Un ou plusieurs des autres joueurs n'ont pas cliqu\xE9 dans 'N3'",
                   "", plat::MB_OK);
}

// Does nothing outside a network game. The table is encoded from byte 1 on, behind a leading 2
// that the receiver looks for.
void send_machine_table(std::uint8_t destination) {
  if (network_mode == 0) return;
  std::uint8_t m[MACHINE_TABLE_MESSAGE_SIZE];
  m[0] = 2;
  encode_machine_table(m + 1);
  send_game_message(110, destination, m, sizeof m);
}

// Decodes into a local copy and assigns it whole at the end, so a refused message leaves the
// current table untouched. In the long condition decode_machine_table has to stand before the two
// player_id comparisons, since they read what it filled in.
void receive_machine_table(const game_message_header& header, const std::uint8_t* payload) {
  byte_packed_reader r(payload, header.length);
  // The length is tested before any byte is read; a message that is too short is logged and
  // dropped.
  if (!r.has(MACHINE_TABLE_MESSAGE_SIZE)) return net_log_drop("table layout", header.sender, payload, header.length);
  // Another first byte ends the call quietly, without a logged drop.
  if (r.byte(0) != 2) return;
  std::uint8_t image[MACHINE_TABLE_SIZE];
  std::array<machine_record, 4> table;
  r.bytes(1, MACHINE_TABLE_SIZE, image);
  // Only the master speaks for the table, and it cannot give this machine's
  // place or the master's own to another player.
  if (header.sender != 0 || is_master_machine() || !decode_machine_table(image, connected_machines, &table) ||
      table[0].player_id != machine_table[0].player_id ||
      table[std::size_t(own_machine_index & 3)].player_id != own_player_id) {
    net_log_drop("table", header.sender, payload, header.length);
    return;
  }
  machine_table = table;
}
