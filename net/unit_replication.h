// Replication of unit state between the machines of a network game: after
// each world step every machine sends the changes of its units (121), the
// master also the new gun smoke (122); the others apply them, and a slave
// eases the walking units toward where they were last reported.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

// The change bits of a unit (its change_bits): which groups of fields an
// update carries. Several order bits received together apply in the order
// on the spot, charge, volley, with me, take, no order.
enum : std::uint16_t {
  change_position = 0x0001,  // sequence, x, y
  change_attack = 0x0002,
  change_action = 0x0004,
  change_facing = 0x0008,
  change_supplier = 0x0010,  // the supplier's countdown ran out
  order_on_the_spot = 0x0020,
  order_charge = 0x0040,
  order_volley = 0x0080,
  order_with_me = 0x0100,
  change_stop = 0x0200,
  change_reload = 0x0400,
  change_far_cell = 0x0800,  // with change_destination: the cell is 65536 on
  change_destination = 0x1000,
  order_take = 0x2000,
  order_none = 0x4000,
  change_end = 0x8000,  // ends the message
};

constexpr int max_update_entries = 150;
constexpr int max_update_entry_bytes = 13;
constexpr int update_header_bytes = 3;

// After each world step, on every machine: 121 to the others with the
// changed units, on the master also 122 with the new smoke.
void send_unit_updates();
// After it, on slaves: walking units step toward their destinations.
void move_remote_units();
// The entries of a 121 from machine `sender`. Returns the bytes parsed;
// *refused (when given) tells whether an entry was read past because the
// sender may not speak for its unit.
int apply_unit_updates(const std::uint8_t* payload, std::uint32_t length, int sender, bool* refused = nullptr);
// The master's last sent destination cell of each unit, whole (the unit
// side record keeps its low 16 bits).
extern std::array<std::int32_t, 150> sent_goal_cells;
// The easing period: a walking remote unit steps every period + 1 steps.
extern std::uint8_t easing_period;

bool receive_unit_updates(const std::uint8_t* p, std::uint32_t n, int sender);  // 121
bool receive_smoke_puffs(const std::uint8_t* p, std::uint32_t n, int sender);   // 122
// A network game starts: every destination goes out again with the first
// update, and an old corrupt-message mark is cleared.
void reset_replication();
// The 121 of the current state without sending it (benchmarks and tests).
std::vector<std::uint8_t> build_unit_updates();
