/*
 * Keeps the machine records and slot owners of a network session and converts the records to and
 * from their wire bytes. A received table is decoded into a local copy and checked there, so a bad
 * one never touches the caller's. The lookups read the same globals that the reset clears, and
 * guard their indexes before using them.
 */
#include "net/machine_table.h"

#include <cstring>
#include "net/network.h"
#include "world/unit_codec.h"

std::array<machine_record, 4> machine_table{};
std::array<std::uint8_t, 4> slot_owner_table{SLOT_FREE, SLOT_FREE, SLOT_FREE, SLOT_FREE};
std::int32_t connected_machines = 0;
std::uint32_t own_player_id = 0;
std::uint8_t game_started_flag = 0;
std::int32_t refusal_pending = 0;
std::int32_t lobby_launched_flag = 0;
plat::NetGuid provider_guid{};
std::int32_t max_message_size = 30000;

void encode_machine_record(const machine_record& m, std::uint8_t* out) {
  // Fields go to fixed offsets: 1 + 3 + 20 + 4 + 4 + 1 + 1 + 2 bytes make the 36 of a record. The
  // decoder must keep the same offsets.
  out[0] = m.flags;
  std::memcpy(out + 1, m.spare1.data(), 3);
  std::memcpy(out + 4, m.name.data(), 20);
  std::memcpy(out + 24, m.spare2.data(), 4);
  put_le32(out + 28, std::int32_t(m.player_id));
  out[32] = m.diff_value;
  out[33] = m.slot;
  std::memcpy(out + 34, m.spare3.data(), 2);
}

void decode_machine_record(const std::uint8_t* in, machine_record& m) {
  m.flags = in[0];
  std::memcpy(m.spare1.data(), in + 1, 3);
  std::memcpy(m.name.data(), in + 4, 20);
  std::memcpy(m.spare2.data(), in + 24, 4);
  m.player_id = std::uint32_t(get_le32(in + 28));
  m.diff_value = in[32];
  m.slot = in[33];
  std::memcpy(m.spare3.data(), in + 34, 2);
}

void encode_machine_table(std::uint8_t* out) {
  for (std::size_t i = 0; i < machine_table.size(); ++i)
    encode_machine_record(machine_table[i], out + i * MACHINE_RECORD_SIZE);
}

bool decode_machine_table(const std::uint8_t* in, int count, std::array<machine_record, 4>* out) {
  std::array<machine_record, 4> t;
  for (std::size_t i = 0; i < t.size(); ++i) {
    decode_machine_record(in + i * MACHINE_RECORD_SIZE, t[i]);
    // Names are checked in all four records, but slots only below count: with count 2, slot 7 in
    // record 1 fails the table, while in record 2 it passes.
    if (std::memchr(t[i].name.data(), 0, t[i].name.size()) == nullptr) return false;
    if (int(i) < count && t[i].slot > 3) return false;
  }
  *out = t;
  return true;
}

bool owners_valid(const std::uint8_t* owners, int count) {
  for (int s = 0; s < 4; ++s)
    if (owners[s] != SLOT_FREE && int(owners[s]) >= count) return false;
  return true;
}

int lobby_launched() { return lobby_launched_flag; }

std::uint8_t machine_count() { return std::uint8_t(connected_machines); }

int machine_of_player(std::uint32_t id) {
  // Records without a player hold id 0, so a search for 0 would find one of them.
  if (id == 0) return -1;
  for (int i = 0; i < connected_machines && i < 4; ++i)
    if (machine_table[std::size_t(i)].player_id == id) return i;
  return -1;
}

void set_machine_name(machine_record& m, const char* text) {
  m.name.fill(0);
  // Copying at most 19 characters leaves the last byte of the fill as the NUL.
  if (text != nullptr) std::strncpy(m.name.data(), text, m.name.size() - 1);
}

// The launch flag, the provider and the message size limit keep their values.
void reset_machine_table() {
  machine_table = {};
  slot_owner_table.fill(SLOT_FREE);
  connected_machines = 0;
  own_player_id = 0;
  game_started_flag = 0;
  refusal_pending = 0;
}

int own_machine_player_slot() {
  if (network_mode == 0 || own_machine_index < 0 || own_machine_index > 3) return 0;
  const int slot = machine_table[std::size_t(own_machine_index)].slot;
  return slot <= 3 ? slot : 0;
}
