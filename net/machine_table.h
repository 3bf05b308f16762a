// The machine table every machine of a network game keeps: who plays,
// under which session player, in which of the four player slots; and the
// session state around it.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include "platform/net_session.h"

// One machine. Its 36-byte image travels byte for byte in the lobby team
// messages and in game message 110.
struct machine_record {
  std::uint8_t flags = 0;  // 1: the master
  std::array<std::uint8_t, 3> spare1{};
  std::array<char, 20> name{};  // computer name, NUL-terminated
  std::array<std::uint8_t, 4> spare2{};
  std::uint32_t player_id = 0;  // session player; 0 none
  std::uint8_t diff_value = 0;  // sent as 0, never read
  std::uint8_t slot = 0;        // player slot 0 to 3
  std::array<std::uint8_t, 2> spare3{};
};
constexpr std::size_t MACHINE_RECORD_SIZE = 36;
constexpr std::size_t MACHINE_TABLE_SIZE = 4 * MACHINE_RECORD_SIZE;
static_assert(offsetof(machine_record, name) == 4);
static_assert(offsetof(machine_record, player_id) == 28);
static_assert(offsetof(machine_record, slot) == 33);
static_assert(sizeof(machine_record) == MACHINE_RECORD_SIZE);

void encode_machine_record(const machine_record& m, std::uint8_t* out);  // 36 bytes
void decode_machine_record(const std::uint8_t* in, machine_record& m);
void encode_machine_table(std::uint8_t* out);  // 144 bytes, the records in order
// A received table: every name must end inside its 20 bytes and every
// present machine (below count) play a slot 0 to 3. False changes nothing.
bool decode_machine_table(const std::uint8_t* in, int count, std::array<machine_record, 4>* out);
// An owner table is sound when each owner is a machine below count or 100.
bool owners_valid(const std::uint8_t* owners, int count);

constexpr std::uint8_t SLOT_FREE = 100;

extern std::array<machine_record, 4> machine_table;
extern std::array<std::uint8_t, 4> slot_owner_table;  // machine index of each slot, 100 free
extern std::int32_t connected_machines;               // 1 to 4 in a session
extern std::uint32_t own_player_id;
extern std::uint8_t game_started_flag;  // the lobby is over: no more admissions
extern std::int32_t refusal_pending;    // a refused player's notice is still to come
extern std::int32_t lobby_launched_flag;
extern plat::NetGuid provider_guid;
extern std::int32_t max_message_size;

int lobby_launched();
std::uint8_t machine_count();
// The machine index whose session player is id, -1 when none.
int machine_of_player(std::uint32_t id);
// Copies a text into a record's name: at most 19 characters, NUL-filled.
void set_machine_name(machine_record& m, const char* text);
// Clears the table, the slot owners and the session counters.
void reset_machine_table();
// The player slot of this machine's record (0 in single play); a slot
// above 3 reads 0.
int own_machine_player_slot();
