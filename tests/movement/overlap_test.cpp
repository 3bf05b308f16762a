// The friend-or-foe test, one row per rule, each isolating its rule and
// its place in the order.
#include "movement_fixture.h"

namespace {

using Overlap = Movement;

// The rows fill this by position, so the order of the fields is part of the table: {1, 0, 0, 0, 0,
// 0, 2} is side 1 with owner 2. Fields left out are 0. A new field belongs at the end, or the
// existing rows change their meaning without an error.
struct unit_setup {
  int side;
  std::uint8_t task = 0;
  std::int8_t in_building = 0;
  std::uint8_t parley = 0;
  std::uint8_t confirm = 0;
  std::uint8_t object = 0;
  std::int32_t owner = 0;
};

// `want` holds for a asking about b in that order. Several rules look at one side only, so
// swapping the two can change the answer.
struct overlap_case {
  const char* name;
  unit_setup a, b;
  int network;
  std::uint8_t base;
  bool want;
};

// Every field is written, zeros too, because the rows reuse the same two slots and a value from
// the row before would bring in another rule.
void apply(unit_record& u, const unit_setup& s) {
  u.side = std::uint8_t(s.side);
  u.task = s.task;
  u.inside_state = s.in_building;
  u.status_icon = s.parley;
  u.order_flag = s.confirm;
  u.is_object = s.object;
  u.owner = s.owner;
}

// The number in a name is the rule that decides the row, and the earlier rules must not apply to
// it. In "2: before rule 3" a's task 53 would let it pass by rule 3, but b's inside state 2 is met
// first and the answer is false. When a rule is added or moved, check the rows of all later ones.
TEST_F(Overlap, EachRuleInItsOrder) {
  const overlap_case cases[] = {
      // 1: a safe-conduct overrides everything after it, even rule 2.
      {"1: b under safe-conduct, delivered", {0}, {0, 0, 2, 0, 1}, 0, 0, true},
      {"1: a under safe-conduct facing an enemy", {0, 0, 0, 0, 1}, {1}, 0, 0, true},
      // 2: a delivered person blocks the non-enemies, before rule 4.
      {"2: a delivered own person blocks its friends", {0}, {0, 0, 2}, 0, 0, false},
      {"2: not for an enemy (rule 5 lets two enemies pass)", {1}, {1, 0, 2}, 0, 0, true},
      {"2: before rule 3", {0, 53}, {0, 0, 2}, 0, 0, false},
      {"3: a joiner passes an enemy", {0}, {1, 53}, 0, 0, true},
      {"3: an enemy joiner", {1, 53}, {0}, 0, 0, true},
      {"4: own and ally", {0}, {3}, 0, 0, true},
      {"4: ally and ally", {3}, {3}, 0, 0, true},
      {"4: own and enemy fight", {0}, {1}, 0, 0, false},
      {"5: two enemies in single play", {1}, {1}, 0, 0, true},
      {"5: not in a network game", {1, 0, 0, 0, 0, 0, 1}, {1, 0, 0, 0, 0, 0, 2}, 1, 0, false},
      {"6: b another player's unit", {0}, {4}, 0, 0, true},
      {"6: only b", {4}, {1}, 0, 0, false},
      {"7: an enemy in a building", {1, 0, 1}, {0}, 0, 0, true},
      {"7: only a", {0}, {1, 0, 1}, 0, 0, false},
      {"8: a to be delivered", {2, 0, 4, 0, 0, 1}, {1}, 0, 0, true},
      {"8: only a", {1}, {2, 0, 4, 0, 0, 1}, 0, 0, false},
      {"9: a parley offer on b in single play", {1}, {0, 0, 0, 62}, 0, 0, true},
      {"9: a parley offer on a", {1, 0, 0, 101}, {0}, 0, 0, true},
      {"9: not in a network game", {1, 0, 0, 0, 0, 0, 1}, {0, 0, 0, 62, 0, 0, 2}, 1, 0, false},
      {"10: one owner in a network game", {1, 0, 0, 0, 0, 0, 2}, {0, 0, 0, 0, 0, 0, 2}, 1, 0, true},
      {"10: not when b is an animal", {1, 0, 0, 0, 0, 0, 2}, {2, 0, 0, 0, 0, 0, 2}, 1, 0, false},
      {"10: other owners fight", {1, 0, 0, 0, 0, 0, 2}, {0, 0, 0, 0, 0, 0, 3}, 1, 0, false},
      {"11: an animal and an own unit", {2}, {0}, 0, 0, true},
      {"11: an own unit and an animal", {0}, {2}, 0, 0, true},
      {"11: an animal and an enemy fight", {2}, {1}, 0, 0, false},
      {"11: an enemy and an animal fight", {1}, {2}, 0, 0, false},
      {"11: an object of side 2 is no animal", {2, 0, 0, 0, 0, 1}, {0}, 0, 0, false},
      {"11: not in a network game", {2, 0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 0, 2}, 1, 0, false},
      {"12: the supplier and an own unit on the fort map", {6}, {0}, 0, 1, true},
      {"12: an ally and the supplier on the fort map", {3}, {6}, 0, 1, true},
      {"12: not off the fort map", {6}, {0}, 0, 0, false},
      {"12: not the supplier and an enemy", {6}, {1}, 0, 1, false},
      {"13: an enemy and an own unit", {1}, {0}, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows give network as a plain 0 or 1, which becomes mode 0 or 2 here.
    network_mode = c.network ? 2 : 0;
    base_mode = c.base;
    apply(gen::add_unit(3, 0, 3, 3), c.a);
    // The units stand three cells apart, so the answer comes from their records and not from their
    // places.
    apply(gen::add_unit(70, 0, 6, 6), c.b);
    EXPECT_EQ(units_may_overlap(3, 70), c.want);
  }
  // Both modes are globals and would change the rules for the tests that follow.
  network_mode = 0;
  base_mode = 0;
}

// Unit 0 is a valid own unit, so the refusal comes from the other number, and it must come in both
// positions.
TEST_F(Overlap, NumbersThatAreNoUnits) {
  gen::add_unit(0, 0, 3, 3);
  for (int other : {-1, 150, 199, 255, 100000}) {
    EXPECT_FALSE(units_may_overlap(0, other));
    EXPECT_FALSE(units_may_overlap(other, 0));
  }
}

}  // namespace
