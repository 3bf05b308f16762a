// The cases of network play in the game's dispatcher: for each message
// type, which machine may send it, on which machine it is handled and the
// routine that applies it. A message that breaks either rule, or that its
// routine refuses, is dropped and logged once here; the routines never log.
#pragma once
#include <cstdint>

#include "net/message_transport.h"

// Who may send a type: any machine, the master, a slave, or the master and
// this machine itself (a message it addressed to itself).
enum class sent_by : std::uint8_t { any, master, slave, master_or_self };
// Where a type is handled.
enum class handled_on : std::uint8_t { any, master, slave };

// A case's routine: the payload, its received length and the sender's
// machine index as the transport checked it. False: the message is refused.
using net_case_routine = bool (*)(const std::uint8_t* payload, std::uint32_t length, int sender);

struct net_case {
  std::uint32_t type;
  sent_by from;
  handled_on on;
  net_case_routine apply;
  const char* what;  // the drop reason logged
};

// Runs the case of the header's type when it is one of these; false when
// the type is not (the dispatcher's other cases then take it).
bool run_netgame_case(const game_message_header& header, const std::uint8_t* payload);
// The case of a type, null when none.
const net_case* find_netgame_case(std::uint32_t type);

// A received file's name chunk, handed over as the file's notice: the file
// cases (3 a saved game, 5 a custom level, 130 the skirmish level) run only
// from here, never from a message of the wire.
void dispatch_file_notice(const game_message_header& header, const std::uint8_t* chunk);
