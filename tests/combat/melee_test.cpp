// Melee: the strike counters, the ratings, who faces whom, the first blow
// of an order, one win a step, the deaths that cannot come at once, the
// cross against sprite 32, and the disguises a fighter drops.
#include <algorithm>

#include "combat/damage.h"
#include "combat/equipment_bits.h"
#include "combat/melee.h"
#include "combat/range_tests.h"
#include "combat_fixture.h"
#include "resources/string_table.h"
#include "ui/message_window.h"

namespace {

// Stages hand-to-hand exchanges between two units and checks what the melee code writes back to
// their records. A test places its units with fighter or pair, changes the fields it is about,
// scripts the random draws and makes the call. The draws are taken in order: the attacker's roll,
// the defender's roll, then the wound. Both rolls share a range equal to the sum of the two final
// ratings, and a roll lands when it is below its own side's rating.
class CombatMelee : public CombatWorld {
 protected:
  static unit_record& unit(int s) { return unit_table[std::size_t(s)]; }
  // A fighter of rating 50 (strength 50, full health, middling experience
  // and morale), melee kind 3, on (x, y).
  static unit_record& fighter(int slot, int side, int x, int y) {
    unit_record& u = gen::add_unit(slot, side, x, y);
    // Body class 3 adds 5 to the strength of 50, while experience 40 and morale 40 add nothing, so
    // the rating tests start from 55.
    u.strength_store = 50;
    u.health = u.max_health = 1000;
    u.experience = 40;
    u.morale = 40;
    u.body_class = 3;
    return u;
  }
  // An enemy in slot 2 at an ally in slot 60 (no voices are drawn for
  // them), both of rating 50, the attacker facing south at the target's
  // back.
  void pair() {
    unit_record& a = fighter(2, 1, 10, 10);
    unit_record& t = fighter(60, 3, 10, 11);
    a.action = t.action = 4;
    a.target_unit = 60;
    a.facing = 0;
    // An attacker facing 0 is faced by 6 to 10, so a target at 0 gives it the 25 for a blow from
    // behind.
    t.facing = 0;
  }
};

// A person's counter grows by 2 a step and the blow falls once it exceeds the strength: with 10,
// five steps reach exactly 10 and the sixth makes 12. The struck unit's counter is left at 20, its
// own strength, so its next step passes that and strikes back.
TEST_F(CombatMelee, CountersStrikesAndTheAnswer) {
  pair();
  unit(2).strength_store = 10;  // strikes once its counter passes 10
  unit(60).strength_store = 20;
  unit(2).skill_active[14] = 1;  // in a deer's disguise
  for (int step = 1; step <= 5; ++step) {
    melee_person(2);
    EXPECT_EQ(unit(2).anim_counter, 2 * step);
  }
  EXPECT_EQ(unit(60).target_unit, no_unit);
  melee_person(2);  // 12: the strike
  EXPECT_EQ(unit(2).anim_counter, 0);
  EXPECT_EQ(unit(2).skill_active[14], 0);  // given away
  EXPECT_EQ(unit(60).action, 4);
  EXPECT_EQ(unit(60).target_unit, 2);
  EXPECT_EQ(unit(60).anim_counter, 20);  // it answers at its next step
  melee_person(60);
  EXPECT_EQ(unit(60).anim_counter, 0);
  // At range the step shoots instead: one count, and the reload goes on.
  unit(2).action = 3;
  unit(2).anim_counter = 0;
  unit(2).firing_step = 0;
  melee_person(2);
  EXPECT_EQ(unit(2).anim_counter, 1);
  EXPECT_EQ(unit(2).firing_step, 2);
  // A hunting creature counts its bites in its reload counter.
  unit_record& bear = fighter(110, 2, 20, 20);
  bear.sprite_code = 19;
  bear.target_unit = 60;
  // The creature's counter grows by 1 a step, so with strength 3 the third step still waits and
  // the fourth bites and resets it.
  bear.strength_store = 3;
  for (int step = 1; step <= 3; ++step) melee_creature(110);
  EXPECT_EQ(bear.firing_step, 3);
  melee_creature(110);
  EXPECT_EQ(bear.firing_step, 0);
  EXPECT_EQ(unit(60).target_unit, 110);
}

TEST_F(CombatMelee, RatingRows) {
  struct rating_case {
    const char* name;
    void (*set)(unit_record& a, unit_record& b);
    int rating;
  };
  // Read the rows against the base of 55: half health costs 50, a novice loses 20, a veteran gains
  // 25. Experience or morale outside its table leaves 55, as if it added nothing.
  const rating_case cases[] = {
      {"strength 50, whole", [](unit_record&, unit_record&) {}, 55},
      {"at half health", [](unit_record& a, unit_record&) { a.health = 500; }, 5},
      {"trained", [](unit_record& a, unit_record&) { a.strength_training = 10; }, 65},
      {"bare hands (kind 1)", [](unit_record& a, unit_record&) { a.body_class = 1; }, 55},
      {"a sword (kind 4)", [](unit_record& a, unit_record&) { a.body_class = 4; }, 60},
      {"a blade (kind 5)", [](unit_record& a, unit_record&) { a.body_class = 5; }, 70},
      {"a blade and the knife",
       [](unit_record& a, unit_record&) {
         a.body_class = 5;
         a.equip_bits = equip::knife;
       },
       90},
      {"an axe (kind 6)", [](unit_record& a, unit_record&) { a.body_class = 6; }, 90},
      {"kind 7", [](unit_record& a, unit_record&) { a.body_class = 7; }, 85},
      {"no kind", [](unit_record& a, unit_record&) { a.body_class = 9; }, 50},
      {"a novice", [](unit_record& a, unit_record&) { a.experience = 0; }, 35},
      {"a veteran", [](unit_record& a, unit_record&) { a.experience = 100; }, 80},
      {"experience out of the table", [](unit_record& a, unit_record&) { a.experience = 110; }, 55},
      {"negative experience", [](unit_record& a, unit_record&) { a.experience = -56; }, 55},
      {"no heart", [](unit_record& a, unit_record&) { a.morale = 0; }, 40},
      {"full heart", [](unit_record& a, unit_record&) { a.morale = 100; }, 70},
      {"morale out of the table", [](unit_record& a, unit_record&) { a.morale = 120; }, 55},
      {"from higher ground", [](unit_record&, unit_record&) { gen::set_height(10, 10, 3); }, 65},
      {"from lower ground", [](unit_record&, unit_record&) { gen::set_height(10, 11, 3); }, 55},
      {"in ambush", [](unit_record& a, unit_record&) { a.skill_active[13] = 1; }, 65},
  };
  for (const rating_case& c : cases) {
    SCOPED_TRACE(c.name);
    // Map and fighters are rebuilt for each row, or training and raised ground from one would
    // shift the next rating.
    gen::build_map(W, H);
    pair();
    c.set(unit(2), unit(60));
    EXPECT_EQ(melee_rating(2, 60), c.rating);
  }
  EXPECT_EQ(melee_rating(2, 150), 0);
}

TEST_F(CombatMelee, WhoFacesTheAttacker) {
  // For each even attacker facing, the first of the five target facings
  // that face it: 0 -> 6..10, 2 -> 8..12, ... 14 -> 4..8.
  const int first_facing[8] = {6, 8, 10, 12, 14, 0, 2, 4};
  for (int f = 0; f < 16; ++f) {
    std::vector<int> facing;
    for (int tf = 0; tf < 16; ++tf) {
      gen::add_unit(2, 1, 10, 10).facing = std::uint8_t(f);
      gen::add_unit(60, 3, 10, 11).facing = std::uint8_t(tf);
      if (faces_attacker(2, 60)) facing.push_back(tf);
    }
    std::vector<int> want;
    if (f % 2 == 1 || f == 15) {
      for (int tf = 0; tf < 16; ++tf) want.push_back(tf);  // odd facings always count as faced
    } else {
      // The five facings centre on the opposite one, f + 8, and wrap at 16: attacker 6 gives 12,
      // 13, 14, 15, 0. Sorting matches the ascending order in which facing was filled.
      for (int k = 0; k < 5; ++k) want.push_back((first_facing[f / 2] + k) % 16);
      std::sort(want.begin(), want.end());
    }
    EXPECT_EQ(facing, want) << "attacker facing " << f;
  }
}

TEST_F(CombatMelee, FromBehindAndTheFirstBlowOfAnOrder) {
  struct exchange_case {
    const char* name;
    int target_facing;
    bool ordered;
    int n, attacker_roll, defender_roll;
    bool target_hurt;
  };
  // From behind the range is 80 + 55 = 135 and a 79 lands, being below 80; faced, it is 55 + 55 =
  // 110 and the same 79 misses. The defender's 55 just misses its rating of 55, while a 10 lands,
  // and two landed blows cancel out.
  const exchange_case cases[] = {
      // Ratings 55 and 55; +25 from behind; +10 for the first blow.
      {"from behind", 0, false, 135, 79, 55, true},
      {"faced: the same rolls miss", 8, false, 110, 79, 55, false},
      {"the first blow of an order, from behind", 0, true, 145, 89, 55, true},
      {"both land: nothing", 0, false, 135, 10, 10, false},
  };
  for (const exchange_case& c : cases) {
    SCOPED_TRACE(c.name);
    pair();
    unit(60).facing = std::uint8_t(c.target_facing);
    // Both sides carry the mark, yet only the attacker gains 10: 90 + 55 = 145. The exchange
    // clears both marks.
    unit(2).order_target = c.ordered ? 1 : 0;
    unit(60).order_target = c.ordered ? 1 : 0;
    set_draws({{c.n, c.attacker_roll}, {c.n, c.defender_roll}, {100, 50}});
    resolve_melee(2);
    EXPECT_EQ(unit(60).health < 1000, c.target_hurt);
    EXPECT_EQ(unit(2).health, 1000);
    EXPECT_EQ(unit(2).order_target, 0);
    EXPECT_EQ(unit(60).order_target, 0);
  }
}

TEST_F(CombatMelee, OneWinAStepAndNoneOnTheMove) {
  // The attacker's 0 lands and the defender's 134 misses, so only the three arguments can prevent
  // the wound. pair restores health to 1000 first, so an earlier wound is not counted again.
  const auto exchange = [this](int winner_state, int moving, int waiting) {
    pair();
    unit(2).combat_state2 = std::uint8_t(winner_state);
    unit(2).moving = std::uint8_t(moving);
    unit(60).wait_counter = std::int16_t(waiting);
    approach_or_in_range(2);  // the target is the unit last measured
    set_draws({{135, 0}, {135, 134}, {100, 50}});
    resolve_melee(2);
    return unit(60).health < 1000;
  };
  EXPECT_TRUE(exchange(0, 0, 0));
  EXPECT_EQ(unit(2).combat_state2, 1);
  EXPECT_FALSE(exchange(1, 0, 0));  // it already won this step
  EXPECT_FALSE(exchange(0, 1, 0));  // walking on
  EXPECT_TRUE(exchange(0, 1, 5));   // walking, but its target waits
}

TEST_F(CombatMelee, DeathsThatCannotComeAtOnce) {
  struct death_case {
    const char* name;
    int loser_slot;
    bool network, plates;
    int roll;
    int health_after;  // the loser starts at 1000
  };
  // From 1000, a heavy blow takes 250, a light one 100, and a death at once leaves 0. Roll 4 kills
  // a plain member but is a heavy blow to the leader outside a network game; with plates even a 0
  // is only heavy.
  const death_case cases[] = {
      {"a member killed at once", 5, false, false, 4, 0},
      {"the leader never at once", 0, false, false, 4, 750},
      {"the leader in a network game", 0, true, false, 4, 0},
      {"plates: a heavy blow below 15", 5, false, true, 14, 750},
      {"plates: a light one from 15", 5, false, true, 15, 900},
      {"plates: never at once", 5, false, true, 0, 750},
  };
  for (const death_case& c : cases) {
    SCOPED_TRACE(c.name);
    mission_end_code = 0;
    network_mode = c.network ? 2 : 0;
    level_counter_2 = 9;
    level_counter_1 = 9;
    unit_record& a = fighter(60, 1, 10, 10);
    unit_record& l = fighter(c.loser_slot, 0, 10, 11);
    a.action = l.action = 4;
    a.target_unit = std::uint8_t(c.loser_slot);
    a.facing = 0;
    l.facing = 0;
    l.equip_bits = c.plates ? equip::plates : 0;
    set_draws({{135, 0}, {135, 134}, {100, c.roll}, {10, 5}});
    resolve_melee(60);
    EXPECT_EQ(l.health, c.health_after);
  }
}

// When the sprite 32 fighter wins with a roll of 50, a unit without the cross loses no health,
// while one with it loses 100. The first notice sets level_flag_c to 1, which keeps later ones
// silent.
TEST_F(CombatMelee, SpriteThirtyTwoAndTheSilverCross) {
  struct cross_case {
    bool cross;
    int flags_before;
    int health_after;
    bool notice;
    int flags_after;
  };
  // The first element names its type because the loop cannot deduce one from bare braces alone.
  for (const cross_case& c :
       {cross_case{false, 0, 1000, false, 0}, {true, 0, 900, true, 1}, {true, 1, 900, false, 1}}) {
    SCOPED_TRACE(c.cross);
    unit_record& a = fighter(60, 1, 10, 10);
    a.sprite_code = 32;
    unit_record& l = fighter(5, 0, 10, 11);
    a.action = l.action = 4;
    a.target_unit = 5;
    l.facing = 0;
    l.inventory[2] = std::int16_t(c.cross ? 2 : 0);
    l.level_flag_c = std::uint8_t(c.flags_before);
    current_message_kind = -1;
    set_draws({{135, 0}, {135, 134}, {100, 50}, {10, 5}});
    resolve_melee(60);
    EXPECT_EQ(l.health, c.health_after);
    EXPECT_EQ(current_message_kind == 10, c.notice);
    if (c.notice) {
      EXPECT_STREQ(message_text, res::find_string(20006));
    }
    EXPECT_EQ(l.level_flag_c, c.flags_after);
  }
}

// Each dropped disguise goes out in its own message: the unit, the skill index and 0 for its new
// state.
TEST_F(CombatMelee, DisguisesAreDroppedAndTold) {
  network_mode = 2;
  unit_record& u = gen::add_unit(3, 0, 10, 10);
  u.skill_active[3] = 1;
  u.skill_active[15] = 2;
  drop_disguises(3);
  EXPECT_EQ(u.skill_active[3], 0);
  EXPECT_EQ(u.skill_active[15], 0);
  ASSERT_EQ(sent_messages().size(), 2u);
  EXPECT_EQ(sent_messages()[0].type, 127u);
  EXPECT_EQ(sent_messages()[0].words(), (std::vector<int>{3, 3, 0}));
  EXPECT_EQ(sent_messages()[1].words(), (std::vector<int>{3, 15, 0}));
  for (const int bad : {-1, 150, 255}) {
    drop_disguises(bad);
    melee_person(bad);
    melee_creature(bad);
    resolve_melee(bad);
  }
  // A target that is no unit: no exchange.
  u.target_unit = 200;
  u.action = 4;
  // An exchange would draw its rolls, so an unchanged generator state shows that none began.
  const std::uint32_t state = random_state();
  resolve_melee(3);
  EXPECT_EQ(random_state(), state);
}

}  // namespace
