/*
 * Speaks a unit's line here or has the other machines told, depending on network mode and the
 * unit's owner.
 */
#include "movement/cannot_get_there.h"

#include "net/message_transport.h"
#include "net/network.h"
#include "net/word_messages.h"
#include "sound/speech_lines.h"
#include "world/level_state.h"
#include "world/unit_table.h"

void say_cannot_get_there(int unit) {
  if (unit < 0 || unit >= unit_slots) return;
  const unit_record& u = unit_table[std::size_t(unit)];
  if (network_mode == 0 || u.owner == own_player_slot()) {
    // Side 1 stays silent, and no message is sent either.
    if (u.side != 1) play_unit_line(u.roster_id, "k", 0, unit);
    return;
  }
  send_word_message(134, DEST_OTHERS, {unit, 10, 0});  // the line "k"
}
