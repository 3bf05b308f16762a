#include "missions/base_raids.h"

#include "app/call_log.h"

std::uint8_t fort_lost = 0;

bool start_base_raid(int raid) {
  note_call("start_base_raid", raid);
  return false;
}

void send_base_messenger() { note_call("send_base_messenger"); }
void end_wild_animal_group() { note_call("end_wild_animal_group"); }
