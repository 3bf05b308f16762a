#include "net/unit_replication.h"

#include <algorithm>
#include <cstdlib>

#include "app/call_log.h"
#include "combat/smoke_puffs.h"
#include "combat/unit_step.h"
#include "movement/group_move.h"
#include "movement/player_orders.h"
#include "movement/unit_cells.h"
#include "movement/unit_cells_refresh.h"
#include "movement/unit_side_record.h"
#include "movement/unit_stepping.h"
#include "combat/npc_stepping.h"
#include "net/machine_table.h"
#include "net/message_transport.h"
#include "net/net_log.h"
#include "net/network.h"
#include "view/unit_facing.h"
#include "world/cell_queries.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

std::array<std::int32_t, 150> sent_goal_cells{};
std::uint8_t easing_period = 1;

namespace {

constexpr int max_update_bytes = update_header_bytes + max_update_entries * max_update_entry_bytes;
constexpr int smoke_entry_bytes = 5;  // 122: word x, word y, byte kind

// The order code each order bit gives, in the order they are applied.
struct order_bit {
  std::uint16_t bit;
  std::uint8_t code;
};
constexpr order_bit order_bits[] = {{order_on_the_spot, 3}, {order_charge, 4}, {order_volley, 49},
                                    {order_with_me, 10},    {order_take, 6},   {order_none, 0}};
constexpr std::uint16_t order_bits_mask = order_on_the_spot | order_charge | order_volley | order_with_me |
                                          order_take | order_none;
// What a slave's player sends with a standing order that ends the walk
// under way: its bit (the stop bit for those without one). Volley fire is a
// fire setting, which leaves the walk.
constexpr std::uint16_t walk_ending_bits = order_on_the_spot | order_charge | order_with_me | change_stop |
                                           order_take | order_none;

int slots_in_use() { return std::clamp(unit_count, 0, unit_slots); }

std::uint16_t word_at(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }

void put_word(std::uint8_t* p, std::uint32_t v) {
  p[0] = std::uint8_t(v);
  p[1] = std::uint8_t(v >> 8);
}

// The cell of the unit's destination, -1 when it lies off the map.
std::int32_t destination_cell(const unit_record& u) {
  std::int64_t cell = 0;
  return pixel_cell_in_map(u.dest_x, u.dest_y, &cell) ? std::int32_t(cell) : -1;
}

// The bytes an entry with these bits takes.
constexpr int entry_size(std::uint16_t bits) {
  return 3 + ((bits & change_position) ? 5 : 0) + ((bits & change_action) ? 1 : 0) + ((bits & change_facing) ? 1 : 0) +
         ((bits & change_reload) ? 1 : 0) + ((bits & change_destination) ? 2 : 0);
}

// The same for every received entry, looked up by the five bits that carry
// fields, gathered into bits 0-4.
constexpr int size_bit_index(std::uint16_t bits) {
  return (bits & change_position) | ((bits >> 1) & 6) | ((bits >> 7) & 8) | ((bits >> 8) & 16);
}
constexpr std::array<std::uint8_t, 32> entry_sizes = [] {
  std::array<std::uint8_t, 32> t{};
  for (int b = 0; b < 0x2000; ++b)
    t[std::size_t(size_bit_index(std::uint16_t(b)))] = std::uint8_t(entry_size(std::uint16_t(b)));
  return t;
}();
static_assert(change_position == 1 && change_action == 4 && change_facing == 8 && change_reload == 0x400 &&
              change_destination == 0x1000);

// The entry of one unit, or nothing when it did not change.
int write_entry(int s, bool master, std::uint8_t* out) {
  unit_record& u = unit_table[std::size_t(s)];
  unit_side_record& side = unit_side_records[std::size_t(s)];
  std::uint16_t bits = u.change_bits;
  const std::int32_t cell = destination_cell(u);
  if (master && (cell != sent_goal_cells[std::size_t(s)] || (bits & change_destination))) {
    sent_goal_cells[std::size_t(s)] = cell;
    side.sent_goal_cell = std::int16_t(cell);
    bits = std::uint16_t(bits | change_destination);
  }
  if (u.facing != u.sent_facing) {
    u.sent_facing = u.facing;
    bits = std::uint16_t(bits | change_facing);
  } else if (u.action != u.sent_action) {
    u.sent_action = u.action;
    bits = std::uint16_t(bits | change_action);
  } else if (bits == 0) {
    return 0;
  }
  // The end mark is never sent; the far-cell bit says what the cell needs.
  bits = std::uint16_t(bits & ~(change_end | change_far_cell));
  if ((bits & change_destination) && cell < 0) bits = std::uint16_t(bits & ~change_destination);
  if ((bits & change_destination) && cell >= 65536) bits = std::uint16_t(bits | change_far_cell);
  u.change_bits = 0;
  int n = 0;
  out[n++] = std::uint8_t(s);
  put_word(out + n, bits);
  n += 2;
  if (bits & change_position) {
    out[n++] = side.net_sequence;
    side.net_sequence = std::uint8_t(side.net_sequence + 1);
    put_word(out + n, std::uint32_t(u.x));
    put_word(out + n + 2, std::uint32_t(u.y + u.draw_offset_y));
    n += 4;
  }
  if (bits & change_action) out[n++] = u.action;
  if (bits & change_facing) out[n++] = u.facing;
  if (bits & change_reload) out[n++] = u.firing_step;
  if (bits & change_destination) {
    put_word(out + n, std::uint32_t(cell));
    n += 2;
  }
  return n;
}

int build_into(std::uint8_t* m) {
  const bool master = own_machine_index == 0;
  int count = 0, n = update_header_bytes;
  for (int s = 0; s < slots_in_use(); ++s) {
    if (unit_table[std::size_t(s)].status != 0) continue;
    const int written = write_entry(s, master, m + n);
    if (written == 0) continue;
    n += written;
    ++count;
  }
  if (count == 0) return 0;
  m[0] = std::uint8_t(count);
  put_word(m + 1, std::uint32_t(n));
  return n;
}

// A received position: stale when the stored sequence is newer (a counter
// that wrapped to 0, 1 or 2 is always taken), or when it is off the map.
void take_position(unit_record& u, unit_side_record& side, const std::uint8_t* e, const map_view& m) {
  const std::uint8_t sequence = e[0];
  const std::uint32_t x = word_at(e + 1), y = word_at(e + 3);
  if (side.net_sequence > sequence && sequence > 2) return;
  if (cell_of_view(x / 25, y / 25, m) < 0) return;  // off the map (x and y are not negative)
  side.net_sequence = sequence;
  u.x = std::int32_t(x);
  u.y = std::int32_t(y);
}

void apply_entry(int s, std::uint16_t bits, const std::uint8_t* e, const map_view& m, bool slave_to_master) {
  unit_record& u = unit_table[std::size_t(s)];
  // The master, which moves every unit, ends the walk a slave's standing
  // order ended there.
  if (slave_to_master && (bits & walk_ending_bits)) end_walk_where_standing(s);
  u.change_bits = bits;
  if (bits & change_attack) u.hit_flash = 110;
  if (bits & change_supplier) u.companion_state = 0;
  if (bits & order_bits_mask)
    for (const order_bit& o : order_bits)
      if (bits & o.bit) u.order_code = o.code;
  int k = 0;
  if (bits & change_position) {
    take_position(u, unit_side_records[std::size_t(s)], e, m);
    k += 5;
  }
  if (bits & change_action) u.action = u.sent_action = e[k++];
  if (bits & change_facing) {
    const std::uint8_t facing = e[k++];
    if (facing <= 15) u.facing = u.sent_facing = facing;
  }
  if (bits & change_reload) {
    // The master keeps its own reload count.
    if (own_machine_index != 0) u.firing_step = e[k];
    ++k;
  }
  if (bits & change_destination) {
    const std::int64_t cell = std::int64_t(word_at(e + k)) + ((bits & change_far_cell) ? 65536 : 0);
    k += 2;
    if (cell < m.cells && m.width > 0) {
      // A cell on the map and the width both fit 32 bits: the narrow division.
      const std::uint32_t at_cell = std::uint32_t(cell), width = std::uint32_t(m.width);
      u.dest_x = std::int32_t(at_cell % width) * 25;
      u.dest_y = std::int32_t(at_cell / width) * 25;
    }
  }
  if (bits & change_reload) report_reload_progress(s);
  if ((bits & change_stop) || u.action == 0) {
    u.moving = u.stepped = 0;
  } else if (u.x == u.dest_x && u.y == u.dest_y) {
    if (u.moving != 0) u.moving = u.stepped = 0;
  } else if (u.moving == 0) {
    u.moving = u.stepped = 1;
  }
  refresh_unit_cells(s, m);  // s is a slot of the table (checked by the caller)
  u.change_bits = 0;
}

// 122: the master's new puffs of gun smoke, their flags cleared.
void send_new_smoke() {
  std::array<std::uint8_t, 1 + smoke_puff_slots * smoke_entry_bytes> m;
  int count = 0;
  for (smoke_puff& p : smoke_puffs) {
    if (p.to_send == 0) continue;
    p.to_send = 0;
    std::uint8_t* e = m.data() + 1 + count * smoke_entry_bytes;
    put_word(e, std::uint32_t(p.x));
    put_word(e + 2, std::uint32_t(p.y));
    e[4] = p.kind;
    ++count;
  }
  if (count == 0) return;
  m[0] = std::uint8_t(count);
  send_game_message(122, DEST_OTHERS, m.data(), std::uint32_t(1 + count * smoke_entry_bytes));
}

}  // namespace

void reset_replication() {
  sent_goal_cells.fill(-1);
  corrupt_message_flag = 0;
  mark_play_start();
}

std::vector<std::uint8_t> build_unit_updates() {
  std::vector<std::uint8_t> m(max_update_bytes);
  m.resize(std::size_t(build_into(m.data())));
  return m;
}

void send_unit_updates() {
  note_call("send_unit_updates");
  std::array<std::uint8_t, max_update_bytes> m;
  const int n = build_into(m.data());
  if (n != 0) send_game_message(121, DEST_OTHERS, m.data(), std::uint32_t(n));
  if (own_machine_index == 0) send_new_smoke();
}

int apply_unit_updates(const std::uint8_t* p, std::uint32_t length, int sender, bool* refused) {
  if (refused != nullptr) *refused = false;
  if (length < update_header_bytes) {
    corrupt_message_flag = 1;
    return 0;
  }
  const int count = p[0];
  const std::uint32_t declared = word_at(p + 1);
  if (count > max_update_entries) corrupt_message_flag = 1;
  const bool from_slave = sender != 0;
  const int player = sender >= 0 && sender <= 3 ? machine_table[std::size_t(sender)].slot : -1;
  // Nothing an entry does changes the map: its size and planes are read once.
  const map_view m = current_map_view();
  std::uint32_t at = update_header_bytes;
  for (int i = 0; i < count; ++i) {
    if (at + 3 > length) {
      corrupt_message_flag = 1;  // an entry cut by the end of the message
      return int(at);
    }
    const int s = p[at];
    const std::uint16_t bits = word_at(p + at + 1);
    // The end mark stops the message at once; nothing of its entry is kept.
    if (bits & change_end) return int(at + 3);
    const std::uint32_t size = entry_sizes[std::size_t(size_bit_index(bits))];
    if (at + size > length) {
      corrupt_message_flag = 1;
      return int(at);
    }
    const std::uint8_t* e = p + at + 3;
    at += size;
    if (s >= unit_slots) continue;  // read past
    // A slave speaks only for its player's units.
    if (from_slave && !belongs_to_player(s, player)) {
      if (refused != nullptr) *refused = true;
      continue;
    }
    apply_entry(s, bits, e, m, from_slave && own_machine_index == 0);
  }
  if (at != declared) corrupt_message_flag = 1;
  return int(at);
}

bool receive_unit_updates(const std::uint8_t* p, std::uint32_t n, int sender) {
  bool refused = false;
  apply_unit_updates(p, n, sender, &refused);
  return !refused;
}

void move_remote_units() {
  note_call("move_remote_units");
  if (easing_period == 0) return;
  for (int s = 0; s < slots_in_use(); ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    if (u.status != 0 || u.moving == 0) continue;
    u.move_state = std::uint8_t(u.move_state + 1);
    if (std::int8_t(u.move_state) <= easing_period) continue;
    u.move_state = 0;
    const std::int32_t x = u.x, y = u.y;
    update_unit_facing(s);
    set_move_speed(s);
    if (std::abs(std::int64_t(u.x) - u.dest_x) <= move_step_x &&
        std::abs(std::int64_t(u.y) - u.dest_y) <= move_step_y) {
      u.x = u.dest_x;
      u.y = u.dest_y;
    } else if (u.side == 2) {
      step_along_facing(s);
    } else {
      step_in_direction(u.facing, s);
    }
    ignored_unit = no_unit;
    const std::int32_t centre = cell_at_pixel(std::int64_t(u.x) + 12, std::int64_t(u.y) + 12);  // the box's centre
    if (centre < 0 || is_cell_blocked(centre)) {
      u.x = x;
      u.y = y;
      continue;
    }
    unit_side_record& side = unit_side_records[std::size_t(s)];
    side.net_sequence = std::uint8_t(side.net_sequence + 1);
    u.anim_counter = std::uint8_t((u.anim_counter + 1) % 4);
    update_unit_cells(s);
  }
}

bool receive_smoke_puffs(const std::uint8_t* p, std::uint32_t n, int) {
  if (n < 1 || n < 1 + std::uint32_t(p[0]) * smoke_entry_bytes) return false;
  for (int i = 0; i < p[0]; ++i) {
    const std::uint8_t* e = p + 1 + i * smoke_entry_bytes;
    const std::int32_t x = word_at(e), y = word_at(e + 2);
    const int kind = e[4];
    std::int64_t cell = 0;
    if (kind < 1 || kind > 3 || !pixel_cell_in_map(x, y, &cell)) continue;
    spawn_smoke_at_point(x, y, kind);
  }
  return true;
}
