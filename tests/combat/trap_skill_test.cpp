// The trap skill: the cells where pits and rope traps go, the hiding cells,
// laying both traps with their refusals, the trap button, and the traps of
// other machines.
#include "combat/trap_skill.h"
#include "skills_fixture.h"
#include "ui/selection.h"

namespace {

// Item codes for a trapper's first inventory slot. In the tests below the pit goes with 13 and the
// rope trap with 14, while 0 stands for empty hands and earns a refusal.
constexpr int shovel = 13, rope = 14;

class Traps : public Skills {
 protected:
  // A trap hero on (x, y) armed to lay its trap.
  unit_record& trapper(int slot, int x, int y, int item) {
    // The trap skill goes through three states here: 2 is armed, 1 is digging a pit and 0 is off.
    // A pit moves it from 2 to 1, a rope trap straight from 2 to 0, so set_trap has to start from
    // 2.
    unit_record& u = hero(slot, x, y, {trap_skill});
    u.inventory[0] = std::int16_t(item);
    u.skill_active[trap_skill] = 2;
    return u;
  }
  // Type 0 marks a free entry. Only free ones are overwritten, so triggers a case has already
  // placed stay as they are, and the trigger plane is not touched: the table is full while the
  // ground still looks empty.
  static void fill_trigger_table() {
    for (map_trigger& t : map_triggers)
      if (t.type == 0) t.type = 9;
  }
};

// The tiles sit on both sides of each limit, such as 148 against 149 and 262 against 263. A
// trigger on the cell rules out both kinds of trap whatever the tile, and a cell that can be dug
// for type 4 is still refused for type 5.
TEST_F(Traps, DiggableAndRopeCells) {
  struct {
    std::uint16_t tile;
    bool trigger;
    int diggable, rope_cell;
  } cases[] = {
      {0, false, 1, 0},   {148, false, 1, 0}, {149, false, 0, 0}, {233, false, 1, 0}, {236, false, 0, 0},
      {262, false, 1, 0}, {263, false, 0, 0}, {278, false, 0, 1}, {279, false, 0, 0}, {410, false, 0, 1},
      {400, false, 0, 1}, {1, true, 0, 0},    {278, true, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tile);
    gen::build_map(W, H);
    gen::set_tile(5, 5, c.tile);
    if (c.trigger) gen::add_trigger(5, 5, 2);
    EXPECT_EQ(is_diggable_cell(gen::cell_of(5, 5), 4), c.diggable);
    EXPECT_EQ(is_diggable_cell(gen::cell_of(5, 5), 5), 0);
    EXPECT_EQ(is_rope_trap_cell(gen::cell_of(5, 5)), c.rope_cell);
  }
  // One before the map, one past it, and 1 << 40, whose low 32 bits are all zero: cut down to an
  // int it would pass for cell 0, so the range has to be checked on the full 64-bit value.
  for (const std::int64_t off : {std::int64_t(-1), std::int64_t(W) * H, std::int64_t(1) << 40}) {
    EXPECT_EQ(is_diggable_cell(off, 4), 0);
    EXPECT_EQ(is_rope_trap_cell(off), 0);
  }
}

// Standing exactly on its cell, the unit covers that one alone. At 250 + 12 = 262 pixels its box
// ends in the next 25-pixel cell, so it covers columns 10 and 11 and rows 10 and 11. No tree under
// it gives -1, as does unit number 150.
TEST_F(Traps, TheRopeCellIsTheCentreOrACorner) {
  unit_record& u = hero(1, 10, 10);
  EXPECT_EQ(find_rope_trap_cell(1), -1);
  u.x += 12;  // half a cell right and down: four corner cells
  u.y += 12;
  set_unit_cells(u);
  gen::set_tile(11, 11, 278);  // the bottom-right corner's
  EXPECT_EQ(find_rope_trap_cell(1), gen::cell_of(11, 11));
  gen::set_tile(10, 11, 332);  // bottom-left comes first
  EXPECT_EQ(find_rope_trap_cell(1), gen::cell_of(10, 11));
  EXPECT_EQ(find_rope_trap_cell(150), -1);
}

// Zero means no hiding cell, unlike the -1 of the rope search. That is unambiguous because cell 0
// lies on the border, which the search leaves out.
TEST_F(Traps, TheNearestHidingCell) {
  unit_record& u = hero(1, 10, 10);
  EXPECT_EQ(find_nearest_hiding_cell(1), 0);
  for (auto [x, y] : {std::pair{14, 10}, std::pair{10, 14}, std::pair{7, 10}, std::pair{0, 10}})
    gen::set_tile(x, y, 300);
  // Nothing seen yet: an own unit knows none; an enemy any.
  EXPECT_EQ(find_nearest_hiding_cell(1), 0);
  u.side = 1;
  EXPECT_EQ(find_nearest_hiding_cell(1), gen::cell_of(7, 10));  // the border column is never taken
  u.side = 0;
  // Marking these two as seen opens them to an own unit. The cell at (7, 10) is nearer, three
  // columns away, but stays unmarked and so is passed over.
  for (auto [x, y] : {std::pair{14, 10}, std::pair{10, 14}}) sight_owner_plane[gen::cell_of(x, y)] = 1;
  // Four away each: the later cell, by columns, wins.
  EXPECT_EQ(find_nearest_hiding_cell(1), gen::cell_of(14, 10));
  gen::set_tile(14, 10, gen::wall_tile);
  EXPECT_EQ(find_nearest_hiding_cell(1), gen::cell_of(10, 14));
}

TEST_F(Traps, APitIsDugInOpenGround) {
  network_mode = 2;
  unit_record& u = trapper(1, 10, 10, shovel);
  map_triggers[0] = map_trigger{9, 7, 255, 0, 0};
  // The leftover count of 12 must be cleared when the entry is reused, or the new pit would start
  // with the old trigger's count. Entry 0 is taken, so the pit has to land in entry 1.
  map_triggers[1] = map_trigger{0, 12, 255, 0, 0};  // a used entry freed: its count stays in it
  EXPECT_TRUE(set_trap(1));
  const map_trigger& t = map_triggers[1];
  EXPECT_EQ(t.type, 4);
  EXPECT_EQ(t.counter, 0);
  EXPECT_EQ(t.occupant, 2);
  EXPECT_EQ(t.aux, 18);
  EXPECT_EQ(t.cell, gen::cell_of(10, 10));
  // The plane holds the entry's index plus one, since 0 means no trigger: entry 1 is stored as 2.
  EXPECT_EQ(trigger_plane[gen::cell_of(10, 10)], 2);
  // Looking at five by five cells takes in the ring round the pit as well, so lowering one cell
  // too many would show. Only the inner three by three go down by 10.
  for (int y = 8; y <= 12; ++y)
    for (int x = 8; x <= 12; ++x)
      EXPECT_EQ(height_plane[gen::cell_of(x, y)], (std::abs(x - 10) <= 1 && std::abs(y - 10) <= 1) ? -10 : 0);
  EXPECT_EQ(u.skill_active[trap_skill], 1);
  EXPECT_EQ(u.sink_depth, 2);
  EXPECT_EQ(u.skill_charge[trap_skill], 0);
  EXPECT_EQ(u.inventory[0], shovel);  // the shovel is kept
  // Message 156 names the cell and the table entry, here 1. The digging unit is not in it; 157 and
  // 158 carry the unit as a third word.
  EXPECT_EQ(sent(156), (std::vector<std::vector<int>>{{gen::cell_of(10, 10), 1}}));
  EXPECT_EQ(called("play_unit_line(1,s)"), 1);
}

// Refusals come in two kinds: those with a text for the player and those where nothing is said.
// Pixel cases: the square spans columns 9 to 11, x 225 to 299, so a unit at 12 * 25 - 1 = 299 just
// touches it. From above, a box starting at y 201 ends at 225, the square's first row.
TEST_F(Traps, APitIsRefusedWithItsReason) {
  struct {
    const char* name;
    void (*set)(unit_record& u);
    const char* told;
  } cases[] = {
      {"no shovel", [](unit_record& u) { u.inventory[0] = 0; }, "Vous n'avez rien pour faire un pi\xe8ge."},
      {"a wall in the square", [](unit_record&) { gen::set_tile(11, 11, gen::wall_tile); }, ""},
      {"a trigger in the square", [](unit_record&) { gen::add_trigger(9, 11, 2); }, ""},
      {"a square over the map's edge",
       [](unit_record& u) {
         u.x = 0;
         set_unit_cells(u);
       },
       ""},
      {"a unit's box one pixel inside the square", [](unit_record&) { gen::add_unit(70, 1, 12, 10).x -= 1; },
       "Vous ne pouvez pas creuser un pi\xe8ge ici. Essayez sur un terrain d\xe9gag\xe9."},
      {"a unit's box one pixel inside, above", [](unit_record&) { gen::add_unit(70, 2, 10, 8).y += 1; },
       "Vous ne pouvez pas creuser un pi\xe8ge ici. Essayez sur un terrain d\xe9gag\xe9."},
      {"a full trigger table", [](unit_record&) { fill_trigger_table(); }, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gen::build_map(W, H);
    std::memset(message_text, 0, sizeof message_text);
    unit_record& u = trapper(1, 10, 10, shovel);
    c.set(u);
    // Copied after the case has made its changes, so the comparison covers only what set_trap
    // does. A refusal must leave every byte of the unit alone, its armed state included.
    const unit_record before = u;
    EXPECT_FALSE(set_trap(1));
    EXPECT_EQ(std::memcmp(&u, &before, sizeof u), 0);
    EXPECT_EQ(text(), c.told);
    EXPECT_EQ(height_plane[gen::cell_of(10, 10)], 0);
  }
  // Boxes just outside the square do not prevent the pit.
  gen::build_map(W, H);
  trapper(1, 10, 10, shovel);
  gen::add_unit(70, 1, 12, 10);
  gen::add_unit(71, 1, 8, 10);
  gen::add_unit(72, 1, 10, 12);
  gen::add_unit(73, 1, 10, 8);
  // The trapper stands in the middle of its own square and does not count as an obstacle.
  EXPECT_TRUE(set_trap(1));
}

// Empty-handed like the first case above, so the trap is refused just the same, but the reason is
// not shown for a unit of another side.
TEST_F(Traps, SomebodyElsesTrapIsLaidSilently) {
  trapper(60, 10, 10, 0).side = 1;
  EXPECT_FALSE(set_trap(60));
  EXPECT_EQ(text(), "");
}

TEST_F(Traps, ARopeTrapGoesUnderTheTreeInTheBottomRightCorner) {
  network_mode = 2;
  unit_record& u = trapper(1, 10, 10, rope);
  u.x += 12;
  u.y += 12;
  set_unit_cells(u);
  u.under_roof[2] = 1;  // in cover
  gen::set_tile(11, 11, 278);
  // A second hero close by, able to learn the skill and with an intelligence of 90, picks it up
  // from seeing the trap laid; its state is checked below.
  hero(2, 12, 12).skill_state[trap_skill] = skill_learnable;
  unit_table[2].intelligence = 90;
  EXPECT_TRUE(set_trap(1));
  const std::int32_t tree = gen::cell_of(11, 11);
  EXPECT_EQ(map_triggers[0].type, 5);
  EXPECT_EQ(map_triggers[0].occupant, 255);
  EXPECT_EQ(map_triggers[0].cell, tree);
  EXPECT_EQ(trigger_plane[tree], 1);
  // Off the rope: the first free cell round it.
  EXPECT_EQ(u.x, 250);
  EXPECT_EQ(u.y, 250);
  EXPECT_EQ(u.skill_active[trap_skill], 0);
  EXPECT_EQ(u.skill_charge[trap_skill], 0);
  EXPECT_EQ(unit_table[2].skill_state[trap_skill], skill_known);
  EXPECT_EQ(sent(158), (std::vector<std::vector<int>>{{tree, 0, 1}}));
  EXPECT_EQ(fx(), "FX_ROPE.WAV");
}

// Each case lacks just one thing, so its answer can only come from that check. The running
// telescope shows the order: other skills may be cancelled only once the trap is certain to be
// laid, never on a refusal.
TEST_F(Traps, ARopeTrapIsRefusedWithoutRopeTreeOrEntry) {
  struct {
    const char* name;
    int item;
    bool tree, full;
    const char* told;
  } cases[] = {
      {"no rope", 0, true, false, "Vous n'avez rien pour faire un pi\xe8ge."},
      {"no tree", rope, false, false, "Vous ne pouvez pas tendre un pi\xe8ge ici. Essayez sous un arbre."},
      {"a full table", rope, true, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gen::build_map(W, H);
    std::memset(message_text, 0, sizeof message_text);
    unit_record& u = trapper(1, 10, 10, c.item);
    u.under_roof[0] = 1;
    u.skill_active[telescope_skill] = 1;
    if (c.tree) gen::set_tile(10, 10, 345);
    if (c.full) fill_trigger_table();
    EXPECT_FALSE(set_trap(1));
    EXPECT_EQ(text(), c.told);
    EXPECT_EQ(u.skill_active[trap_skill], 2);       // still armed
    EXPECT_EQ(u.skill_active[telescope_skill], 1);  // nothing cancelled
  }
}

TEST_F(Traps, ARopeTrapperWithNoFreeCellRoundTheRopeStaysWhereItStood) {
  unit_record& u = trapper(1, 10, 10, rope);
  u.x += 12;
  u.y += 12;
  set_unit_cells(u);
  u.under_roof[2] = 1;
  gen::set_tile(11, 11, 278);
  gen::fill_tiles(9, 9, 13, 13, gen::wall_tile);
  // The walls have just covered (11, 11) too, so the tree goes back in afterwards. Without it the
  // trap would be refused before any free cell was looked for.
  gen::set_tile(11, 11, 278);
  EXPECT_TRUE(set_trap(1));
  EXPECT_EQ(u.x, 262);
  EXPECT_EQ(u.cell, gen::cell_of(10, 10));  // from its position, not the rope's cell
}

TEST_F(Traps, TheTrapButtonArmsAndGivesUp) {
  network_mode = 2;
  unit_record& u = hero(1, 10, 10, {trap_skill});
  selected_unit = 1;
  // A charge of 60 is not enough: the button only brings up a message and sends nothing. With 100
  // it arms the skill, which gives the first of the two 127 messages checked at the end.
  u.skill_charge[trap_skill] = 60;
  EXPECT_EQ(use_trap_skill(), 0);
  EXPECT_EQ(u.skill_active[trap_skill], 0);
  EXPECT_EQ(current_message_kind, 9);
  u.skill_charge[trap_skill] = 100;
  EXPECT_EQ(use_trap_skill(), 0);
  EXPECT_EQ(u.skill_active[trap_skill], 2);
  // While digging (charge spent): one more step of the pit, which goes,
  // and a full charge.
  u.skill_active[trap_skill] = 1;
  u.skill_charge[trap_skill] = 0;
  u.sink_depth = 2;
  const int pit = gen::add_trigger(10, 10, 4);
  map_triggers[std::size_t(pit)].occupant = 2;
  map_triggers[std::size_t(pit)].aux = 12;
  EXPECT_EQ(use_trap_skill(), 0);
  EXPECT_EQ(u.skill_active[trap_skill], 0);
  EXPECT_EQ(u.skill_charge[trap_skill], 100);
  EXPECT_EQ(u.sink_depth, 0);
  EXPECT_EQ(map_triggers[std::size_t(pit)].type, 0);
  EXPECT_EQ(trigger_plane[gen::cell_of(10, 10)], 0);
  // The skill switched off (127) has every machine give the pit up itself:
  // nobody is told of its last step.
  EXPECT_TRUE(sent(163).empty());
  EXPECT_EQ(sent(127), (std::vector<std::vector<int>>{{1, 5, 2}, {1, 5, 0}}));
}

TEST_F(Traps, TrapsOfOtherMachinesWithCellsBeyondSixteenBits) {
  // The map needs more than 65536 cells for this: 296 * 296 = 87616. Cell 80000 goes out as its
  // low 16 bits, 14464, and the missing 65536 travels as a 1 above the low byte of the entry word:
  // 7 + 256 = 263.
  gen::build_map(296, 296);
  network_mode = 2;
  machine_table[1].slot = 1;
  unit_record& u = hero(4, 5, 5, {trap_skill});
  u.owner = 1;
  u.skill_active[trap_skill] = 1;
  const std::int32_t cell = 80000;  // column 80, row 270
  send_trap_message(156, cell, 7, 4);
  send_trap_message(157, cell, 7, 4);
  send_trap_message(158, cell + 3, 8, 4);
  const auto& m = sent_messages();
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[0].words(), (std::vector<int>{80000 & 0xFFFF, 7 | 1 << 8}));
  EXPECT_EQ(m[1].words(), (std::vector<int>{80000 & 0xFFFF, 7 | 1 << 8, 4}));
  // The loop runs over a copy because anything sent while a message is handled would go into the
  // same list and could invalidate the iteration.
  for (const sent_message& s : std::vector<sent_message>(m)) {
    EXPECT_TRUE(receive_trap_message(s.type, s.payload.data(), std::uint32_t(s.payload.size()), 1)) << s.type;
  }
  EXPECT_EQ(map_triggers[7].type, 4);
  EXPECT_EQ(map_triggers[7].aux, 0);
  EXPECT_EQ(map_triggers[7].occupant, 255);
  EXPECT_EQ(trigger_plane[cell], 8);
  EXPECT_EQ(height_plane[cell + 296], 0);  // lowered by the dig, raised by the end
  EXPECT_EQ(map_triggers[8].type, 5);
  EXPECT_EQ(trigger_plane[cell + 3], 9);
  EXPECT_EQ(u.skill_active[trap_skill], 0);
}

// Except for the slave case the sender is 0, so those messages fail for the reason in their name
// and not for who sent them. Machine 1 is turned down because unit 4 belongs to owner 2. A pit
// needs its whole square on the map, so column 0 and the last row fail although the cell itself
// exists.
TEST_F(Traps, HostileTrapMessagesAreDropped) {
  unit_record& u = hero(4, 5, 5, {trap_skill});
  u.owner = 2;
  u.skill_active[trap_skill] = 1;
  machine_table[1].slot = 1;
  struct {
    const char* name;
    std::uint32_t type;
    std::vector<std::uint8_t> payload;
    int sender;
  } cases[] = {
      {"156 short", 156, bytes_of({100}), 0},
      {"156 slot 100", 156, bytes_of({gen::cell_of(5, 5), 100}), 0},
      {"156 a square over the edge", 156, bytes_of({gen::cell_of(0, 5), 3}), 0},
      {"156 a cell past the map", 156, bytes_of({gen::cell_of(5, 5), 3 | 1 << 8}), 0},
      {"157 short", 157, bytes_of({gen::cell_of(5, 5), 3}), 0},
      {"157 unit 150", 157, bytes_of({gen::cell_of(5, 5), 3, 150}), 0},
      {"157 a square on the last row", 157, bytes_of({gen::cell_of(5, H - 1), 3, 4}), 0},
      {"158 unit 199", 158, bytes_of({gen::cell_of(5, 5), 3, 199}), 0},
      {"158 a slave for another player", 158, bytes_of({gen::cell_of(5, 5), 3, 4}), 1},
      {"158 a cell past the map", 158, bytes_of({W * H, 3, 4}), 0},
      {"type 159", 159, bytes_of({gen::cell_of(5, 5), 3, 4}), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(receive_trap_message(c.type, c.payload.data(), std::uint32_t(c.payload.size()), c.sender));
  }
  EXPECT_EQ(u.skill_active[trap_skill], 1);
  for (const map_trigger& t : map_triggers) EXPECT_EQ(t.type, 0);
  for (int c = 0; c < W * H; ++c) ASSERT_EQ(height_plane[c], 0) << c;
  // Called directly, place_trap keeps the same limits without the message checks in front of it:
  // no pit in the map's corner, no entry 100, and no type other than 4 or 5.
  place_trap(4, gen::cell_of(0, 0), 3);
  place_trap(5, gen::cell_of(5, 5), 100);
  place_trap(6, gen::cell_of(5, 5), 3);
  for (const map_trigger& t : map_triggers) EXPECT_EQ(t.type, 0);
}

}  // namespace
