// Messages of network play that a hostile or broken peer could send, a row
// for each rule they break: each is dropped and logged, nothing is sent in
// answer and nothing of the game changes.
#include <cstring>

#include "frontend/leader_choice.h"
#include "frontend/volunteers.h"
#include "missions/map_triggers.h"
#include "net/custom_level.h"
#include "net/game_end.h"
#include "net/leave_handshake.h"
#include "net/start_handshake.h"
#include "net_world_fixture.h"
#include "tools/levels/map_builder.h"
#include "ui/mission_end.h"
#include "world/map_planes.h"

namespace netgame {
namespace {

// The part this machine plays while the row's message arrives, not the part of its sender.
enum class Role { master, slave };

// What the rows may not change.
struct Snapshot {
  // Raw bytes of the live tables. The planes vector holds the item, overlay, visibility, height
  // and occupancy planes one after the other, so a single comparison covers all five.
  std::vector<std::uint8_t> units, planes, triggers, fog;
  std::array<machine_record, 4> table;
  std::array<std::uint8_t, 46> claims;
  std::array<std::int8_t, 4> slots;
  std::int32_t speed, ready, machines;
  std::int8_t cursor;
  std::uint8_t end, started, custom, master_ready_flag, setup_flag;
  bool leaving;

  // Copies the live globals as they stand. It sizes the planes by map_cell_count, so a map has to
  // be built before the call.
  static Snapshot take() {
    Snapshot s;
    const auto* u = reinterpret_cast<const std::uint8_t*>(unit_table.data());
    s.units.assign(u, u + sizeof unit_table);
    const std::size_t n = std::size_t(map_cell_count);
    const auto* items = reinterpret_cast<const std::uint8_t*>(item_plane);
    // An item entry takes two bytes a cell, hence 2 * n. The planes in the loop below add n bytes
    // each, which makes 6 * n in all.
    s.planes.assign(items, items + 2 * n);
    const std::uint8_t* planes[] = {overlay_plane, visibility_plane,
                                    reinterpret_cast<const std::uint8_t*>(height_plane), occupancy_plane};
    for (const std::uint8_t* p : planes) s.planes.insert(s.planes.end(), p, p + n);
    const auto* t = reinterpret_cast<const std::uint8_t*>(map_triggers.data());
    s.triggers.assign(t, t + sizeof map_triggers);
    // Four sight planes of n cells lie back to back, so the copy ends at 4 * n, wherever the array
    // itself ends.
    s.fog.assign(gathered_sight_planes.begin(), gathered_sight_planes.begin() + 4 * n);
    s.table = machine_table;
    s.claims = character_claims;
    s.slots = player_slot_state;
    s.speed = game_speed;
    s.ready = ready_count;
    s.machines = connected_machines;
    s.cursor = volunteer_cursor;
    s.end = mission_end_code;
    s.started = game_started_flag;
    s.custom = custom_level_loaded;
    s.master_ready_flag = master_ready;
    s.setup_flag = setup_started;
    s.leaving = current_leave.active;
    return s;
  }
  bool operator==(const Snapshot& o) const {
    // Vectors of different length are unequal, so a changed map size shows here too. The machine
    // table is compared byte by byte, which also counts what stands in a name field after the end
    // of the name.
    return units == o.units && planes == o.planes && triggers == o.triggers && fog == o.fog &&
           std::memcmp(&table, &o.table, sizeof table) == 0 && claims == o.claims && slots == o.slots &&
           speed == o.speed && ready == o.ready && machines == o.machines && cursor == o.cursor && end == o.end &&
           started == o.started && custom == o.custom && master_ready_flag == o.master_ready_flag &&
           setup_flag == o.setup_flag && leaving == o.leaving;
  }
};

// One message and the situation it arrives in. On a slave, which is machine 1 here, sender 0 is
// the master and sender 2 a fellow slave; on the master, senders 1 and 2 are its slaves.
struct Row {
  const char* what;
  Role role;
  int from;  // the machine whose player sends it
  std::uint32_t type;
  std::vector<std::uint8_t> payload;
};

// Fills a body of a chosen length. The 150 from a slave has its full 81 bytes, so its sender is
// what gets it refused, while the 150 from the master is one byte short.
std::vector<std::uint8_t> bytes(std::size_t n, std::uint8_t v) { return std::vector<std::uint8_t>(n, v); }
// Works on its own copy and changes one byte; at must lie inside the body, since the index is not
// checked. For example, with(bytes(21, 'B'), 0, 2) names machine 2 in a message that machine 1
// sends.
std::vector<std::uint8_t> with(std::vector<std::uint8_t> b, std::size_t at, std::uint8_t v) {
  b[at] = v;
  return b;
}
// Builds the body of a 121 with a single entry, its field bits low byte first. update(50, 0x0008,
// {3}) gives 1, 7, 0, 50, 8, 0, 3.
std::vector<std::uint8_t> update(int slot, std::uint16_t bits, std::vector<std::uint8_t> fields) {
  std::vector<std::uint8_t> m = {1, 0, 0, std::uint8_t(slot), std::uint8_t(bits), std::uint8_t(bits >> 8)};
  m.insert(m.end(), fields.begin(), fields.end());
  // Set last because it counts the whole body, the six leading bytes included. It is one byte, so
  // the body must stay within 255.
  m[1] = std::uint8_t(m.size());
  return m;
}

// A row should break one rule and be well formed otherwise, or it could be dropped for another
// reason and prove nothing. Unit 25 is machine 1's and unit 50 machine 2's: from machine 1, a 126
// for 50 fails on the owner, and one for 25 on kind 70. Claim ids run from 0 to 45, so 46 is the
// first one outside.
std::vector<Row> rows() {
  const Role M = Role::master, S = Role::slave;
  // The two triggers are not interchangeable: 161 is refused on the snare, so the 161 from a slave
  // names the pit and leaves only its sender wrong.
  const int pit = gen::duel_pit_trigger, snare = gen::duel_snare_trigger;
  // Cells of the duel map. The 139 carries a slot byte and then one byte a cell, so its length is
  // right and only the missing save stops it.
  const int plane = gen::duel_map_width * gen::duel_map_height;
  return {
      // 1. Who may send, where it is handled.
      {"19 from a slave", S, 2, 19, {2, 1}},
      {"102 from a slave", S, 2, 102, {}},
      {"103 from a slave", S, 2, 103, {1}},
      {"105 from a slave", S, 2, 105, {}},
      {"147 from a slave", S, 2, 147, {}},
      {"148 from a slave", S, 2, 148, {}},
      {"150 from a slave", S, 2, 150, bytes(81, 'A')},
      {"154 from a slave", S, 2, 154, {3}},
      {"167 from a slave", S, 2, 167, {4, 0}},
      {"168 from a slave", S, 2, 168, {4, 0}},
      {"16 on a slave", S, 2, 16, {2, 0}},
      {"101 on a slave", S, 2, 101, {1}},
      {"104 on a slave", S, 0, 104, {}},
      {"166 on a slave", S, 0, 166, {4, 0}},
      {"16 for another machine", M, 1, 16, {2, 0}},
      {"16 with quit flag 2", M, 1, 16, {1, 2}},
      {"153 naming another machine", M, 1, 153, with(bytes(21, 'B'), 0, 2)},
      // 2. The start handshake counts once a step.
      {"104 before the start", M, 1, 104, {}},
      // 3. The leave's answers only during a leave.
      {"17 without a leave", M, 1, 17, {1, 1}},
      {"18 without a leave", M, 2, 18, {1, 0}},
      // 4. Layouts, texts and values.
      {"150 of 80 bytes", S, 0, 150, bytes(80, 'C')},
      {"153 of 20 bytes", M, 1, 153, with(bytes(20, 'D'), 0, 1)},
      {"166 for id 46", M, 1, 166, {46, 0}},
      {"166 of one byte", M, 1, 166, {4}},
      {"167 for id 46", S, 0, 167, {46, 0}},
      {"154 without its byte", S, 0, 154, {}},
      // 5. End, pause, save.
      {"144 of one byte", M, 1, 144, {1}},
      {"144 for another slot", M, 1, 144, with(bytes(40, 0), 0, 2)},
      {"145 from a slave", S, 2, 145, {}},
      {"146 from a slave", S, 2, 146, {}},
      {"160 from a slave", S, 2, 160, {}},
      {"141 for another slot", S, 2, 141, {1, 0}},
      {"138 from a slave", S, 2, 138, {}},
      {"139 while no save gathers", M, 1, 139, with(bytes(1 + plane, 9), 0, 1)},
      // 6. Items and traps.
      {"124 from a slave", S, 2, 124, words({gen::cell_of(5, 5), 50, 0})},
      {"124 for unit 150", S, 0, 124, words({gen::cell_of(5, 5), 150, 0})},
      {"124 with flag 61", S, 0, 124, words({gen::cell_of(5, 5), 26, 61})},
      {"124 off the map", S, 0, 124, words({gen::cell_of(5, 5), 26 | 0x0100, 0})},
      {"126 on a slave", S, 2, 126, words({50, 38})},
      {"126 for another player's unit", M, 1, 126, words({50, 38})},
      {"126 for kind 70", M, 1, 126, words({25, 70})},
      {"135 burn mark from a slave", S, 2, 135, words({104, gen::cell_of(5, 5)})},
      {"135 crater off the map", S, 2, 135, words({200, 600})},
      {"136 for another player's unit", M, 1, 136, words({0, 5, 7})},
      {"136 at 201", M, 1, 136, words({25, 201, 7})},
      {"137 from bag slot 8", M, 1, 137, words({25, 5, 7, 8})},
      {"161 on the snare", S, 0, 161, words({snare, 26})},
      {"161 on trigger 100", S, 0, 161, words({100, 26})},
      {"162 for unit 150", S, 0, 162, words({snare, 150})},
      {"163 on the snare", S, 0, 163, words({snare})},
      {"161 from a slave", S, 2, 161, words({pit, 50})},
      {"170 from the master", S, 0, 170, words({gen::cell_of(10, 5), 14})},
      {"170 far from the sender's units", M, 1, 170, words({gen::cell_of(25, 16), 16})},
      // 7. Combat.
      {"118 from a slave", S, 2, 118, words({26, 201, 1, 1, 1, 1})},
      {"118 of 11 bytes", S, 0, 118, bytes(11, 0)},
      {"118 for victim 150", S, 0, 118, words({150, 201, 1, 1, 1, 1})},
      {"152 from a slave", S, 2, 152, words({3, 50, 1, 26})},
      {"152 for kind 5 without its cell", S, 0, 152, words({5, 50, 1, 26})},
      {"152 from unit 150", S, 0, 152, words({3, 150, 1, 26})},
      {"152 at unit 150", S, 0, 152, words({3, 50, 1, 150})},
      {"122 from a slave", S, 2, 122, {1, 100, 0, 100, 0, 1}},
      // Formations: a slave's persons, asked of the master.
      {"151 on a slave", S, 2, 151, words({50, 5, 1, 1, 2, gen::cell_of(20, 10), 50})},
      {"151 for another player's slot", M, 1, 151, words({50, 5, 1, 1, 2, gen::cell_of(20, 10), 50})},
      {"164 on a slave", S, 2, 164, {2, 50, 51}},
      {"164 led by another player's unit", M, 1, 164, {2, 50, 25}},
      {"169 on a slave", S, 2, 169, {}},
      // 8. Replication: a slave's entry for another player's unit.
      {"121 for another player's unit", M, 1, 121, update(50, 0x0008, {3})},
      // 10. Files: a frame of the wire never poses as a file's notice.
      {"130 from the wire", S, 0, 130, bytes(208, 0)},
  };
}

class Hostile : public NetWorld {};

// All rows share one test, so the fixture is set up once and the loop itself must restore the
// state before each row. The checks are EXPECTs, so a failing row does not hide those after it.
TEST_F(Hostile, EveryRowIsDroppedAndChangesNothing) {
  for (const Row& r : rows()) {
    SCOPED_TRACE(r.what);
    close_network_windows();
    // Comes before the snapshot, which needs the map's size, and replaces whatever an earlier row
    // may have altered.
    gen::build_duel_map();
    if (r.role == Role::master) {
      master();
    } else {
      slave(1);
    }
    // The rows for 104, 17 and 18 count on no start handshake and no leave being under way.
    reset_ready_count();
    current_leave = leave_state{};
    const Snapshot before = Snapshot::take();
    // The counter is not reset between rows, so only its growth is checked.
    const std::uint32_t dropped = net_messages_dropped;
    from(r.from, r.type, r.payload);
    // Exactly one more: a message ignored without being counted fails as well.
    EXPECT_EQ(net_messages_dropped, dropped + 1);
    // Nothing is cleared after the set-up, so master() and slave() must leave no sent message
    // behind.
    EXPECT_TRUE(sent_messages().empty());
    // Gives a plain yes or no; the trace names the row, but finding the changed field takes a look
    // at the members.
    EXPECT_TRUE(Snapshot::take() == before);
  }
}

}  // namespace
}  // namespace netgame
