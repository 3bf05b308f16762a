// The skill-state message (127) and the barricade message (155) as they are
// written, and their receivers fed good and hostile payloads.
#include "combat/barricade.h"
#include "combat/skill_messages.h"
#include "skills_fixture.h"

namespace {

// Hands payloads straight to the senders and receivers of both messages and reads the results from
// the unit table and the map planes. Sending tests compare the captured words; receiving tests
// turn words into bytes and pass them with a sender number. A skill state is unit, skill and
// value, followed by further words for swimming and medicine. The fixture ties machine 1 to slot
// 2, so ownership checks have a player to compare with a unit's owner. A refused message has to
// return false and leave what it names as it was.
class Messages : public Skills {
 protected:
  void SetUp() override {
    Skills::SetUp();
    network_mode = 2;
    machine_table[1].slot = 2;  // the slave machine 1 plays slot 2
  }
  // The size passed on is in bytes, two for each word. Sender 0 is the default because it may
  // speak for units of different owners, while machine 1 is held to slot 2.
  static bool receive(std::initializer_list<int> words, int sender = 0) {
    const std::vector<std::uint8_t> b = bytes_of(words);
    return receive_skill_state(b.data(), std::uint32_t(b.size()), sender);
  }
};

TEST_F(Messages, TheSkillStateGoesToTheOthersOnlyInANetworkGame) {
  send_skill_state(3, camouflage_skill, 1);
  send_skill_state(3, swim_skill, 2, {57});
  // Medicine lists every healed unit: more words than a short message holds.
  std::vector<std::int32_t> pairs;
  // Twelve pairs make 24 words, 27 with the three in front, so the last pair (11, 111) lands at
  // indexes 25 and 26.
  for (int s = 0; s < 12; ++s) {
    pairs.push_back(s);
    pairs.push_back(100 + s);
  }
  send_skill_state(0, medicine_skill, 12, pairs);
  network_mode = 0;
  send_skill_state(3, deer_skill, 1);
  const auto m = sent(127);
  // Four sends but three messages: the deer skin was sent with network_mode at 0.
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[0], (std::vector<int>{3, 3, 1}));
  EXPECT_EQ(m[1], (std::vector<int>{3, 10, 2, 57}));
  ASSERT_EQ(m[2].size(), 27u);
  EXPECT_EQ(m[2][2], 12);
  EXPECT_EQ(m[2][25], 11);
  EXPECT_EQ(m[2][26], 111);
  EXPECT_EQ(sent_messages()[0].destination, 254);
}

TEST_F(Messages, TheReceiverSetsHealthWaterAndSkillBytes) {
  unit_record& a = hero(3, 10, 10);
  unit_record& b = hero(4, 11, 10);
  a.health = b.health = 10;
  // For medicine the value word counts the pairs of unit and new health that follow: here unit 3
  // to 60 and unit 4 to 70.
  EXPECT_TRUE(receive({3, medicine_skill, 2, 3, 60, 4, 70}));
  EXPECT_EQ(a.health, 60);
  EXPECT_EQ(b.health, 70);
  // Swimming stores its extra word in skill_charge. The sink depth is not sent; the receiver
  // derives it from the state, 15 for state 2 and 0 for state 3.
  EXPECT_TRUE(receive({3, swim_skill, 2, 44}));
  EXPECT_EQ(a.skill_active[swim_skill], 2);
  EXPECT_EQ(a.skill_charge[swim_skill], 44);
  EXPECT_EQ(a.sink_depth, 15);
  EXPECT_TRUE(receive({3, swim_skill, 3, 100}));
  EXPECT_EQ(a.sink_depth, 0);
  // Any other skill cancels what is in force, then takes its value.
  a.skill_active[telescope_skill] = 1;
  EXPECT_TRUE(receive({3, ambush_skill, 99}));
  EXPECT_EQ(a.skill_active[ambush_skill], 99);
  EXPECT_EQ(a.skill_active[telescope_skill], 0);
  EXPECT_TRUE(receive({3, beaver_skill, 2}));
  EXPECT_EQ(a.skill_active[beaver_skill], 2);
  EXPECT_EQ(a.skill_active[ambush_skill], 0);
}

// Medicine only heals, and only the healer's own player's persons: a list
// that names anybody else changes nothing; a health below the unit's keeps
// the unit's, one past the full health gives the full health.
TEST_F(Messages, MedicineOnlyRaisesTheHealthOfTheHealersOwnPlayersUnits) {
  struct {
    const char* name;
    std::vector<int> pairs;
    // A refused list has to leave unit 4 at 40 even when its valid pair comes first, so no pair
    // may be applied before the whole list has been checked.
    bool taken;
    int wounded, stranger;  // health of units 4 and 5 after the message
  } rows[] = {
      {"a wound healed", {4, 70}, true, 70, 40},
      {"past the full health", {4, 30000}, true, 100, 40},
      {"health 0", {4, 0}, true, 40, 40},
      {"health -50", {4, -50}, true, 40, 40},
      {"another player's unit to 0", {5, 0}, false, 40, 40},
      {"another player's unit to 30000", {5, 30000}, false, 40, 40},
      {"its own and another player's", {4, 70, 5, 70}, false, 40, 40},
      {"a unit that is not there", {4, 70, 6, 70}, false, 40, 40},
      {"an animal", {4, 70, 120, 70}, false, 40, 40},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    unit_record& healer = hero(3, 10, 10);
    unit_record& wounded = hero(4, 11, 10);
    unit_record& stranger = hero(5, 10, 11);
    unit_record& gone = hero(6, 11, 11);
    unit_record& animal = gen::add_unit(120, 2, 12, 12);
    // The missing unit and the animal get the healer's owner too, so a refusal of them can't come
    // from ownership.
    healer.owner = wounded.owner = gone.owner = animal.owner = 2;  // slot 2: machine 1's player
    stranger.owner = 0;
    gone.status = 1;
    wounded.health = stranger.health = animal.health = 40;
    std::vector<int> words = {3, medicine_skill, int(r.pairs.size() / 2)};
    words.insert(words.end(), r.pairs.begin(), r.pairs.end());
    std::vector<std::uint8_t> b;
    // Low byte first. A health of -50 becomes CE FF, which the receiver has to read as signed:
    // taken as 65486 it would heal to 100 instead of keeping 40.
    for (int w : words) {
      b.push_back(std::uint8_t(w));
      b.push_back(std::uint8_t(unsigned(w) >> 8));
    }
    // Sender 0 gets the same answers as the owner's machine, so it can't heal across players
    // either.
    for (int sender : {1, 0}) {
      SCOPED_TRACE(sender);
      // Reset for each sender, or the health raised in the first pass would hide what the second
      // one does.
      wounded.health = stranger.health = animal.health = 40;
      EXPECT_EQ(receive_skill_state(b.data(), std::uint32_t(b.size()), sender), r.taken);
      EXPECT_EQ(wounded.health, r.wounded);
      EXPECT_EQ(stranger.health, r.stranger);
      EXPECT_EQ(animal.health, 40);
    }
  }
}

TEST_F(Messages, HostileSkillStatesAreDropped) {
  unit_record& a = hero(3, 10, 10);
  a.owner = 1;
  hero(4, 11, 10).owner = 2;
  // Compared byte for byte after each case, so a write to any field before the refusal shows up.
  const unit_record before = a;
  struct {
    const char* name;
    // Kept as bytes, not words, so that a case can end in the middle of a word, as the five-byte
    // one does.
    std::vector<std::uint8_t> payload;
    int sender;
  } cases[] = {
      {"four bytes", bytes_of({3, 3}), 0},
      {"no value word", {3, 0, 3, 0, 1}, 0},
      {"unit 150", bytes_of({150, 3, 1}), 0},
      {"unit 199", bytes_of({199, 3, 1}), 0},
      {"the map (never sent)", bytes_of({3, 1, 1}), 0},
      {"the wolves (never sent)", bytes_of({3, 2, 120}), 0},
      {"skill 17", bytes_of({3, 17, 1}), 0},
      {"skill 0xFFFF", bytes_of({3, 0xFFFF, 1}), 0},
      {"camouflage 2", bytes_of({3, 3, 2}), 0},
      {"trap 1", bytes_of({3, 5, 1}), 0},
      {"ambush 2", bytes_of({3, 13, 2}), 0},
      {"water state 4", bytes_of({3, 10, 4, 0}), 0},
      {"fatigue 101", bytes_of({3, 10, 2, 101}), 0},
      {"swimming without its fatigue", bytes_of({3, 10, 2}), 0},
      {"medicine: fewer pairs than said", bytes_of({3, 0, 2, 3, 50}), 0},
      {"medicine: more pairs than said", bytes_of({3, 0, 1, 3, 50, 4, 50}), 0},
      {"medicine: a healed unit 150", bytes_of({3, 0, 1, 150, 50}), 0},
      {"medicine: a count of 0xFFFF", bytes_of({3, 0, 0xFFFF, 3, 50}), 0},
      {"a slave for another player's unit", bytes_of({3, 3, 1}), 1},
      {"sender 4", bytes_of({3, 3, 1}), 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(receive_skill_state(c.payload.data(), std::uint32_t(c.payload.size()), c.sender));
    EXPECT_EQ(std::memcmp(&a, &before, sizeof a), 0);
  }
  EXPECT_FALSE(receive_skill_state(nullptr, 6, 0));
  // A slave speaks for its own player's units.
  EXPECT_TRUE(receive({4, 3, 1}, 1));
}

TEST_F(Messages, BarricadesTravelWithCellsBeyondSixteenBits) {
  // 296 * 296 is 87616 cells, so cell 80000 is on the map yet too large for one word.
  gen::build_map(296, 296);
  const std::int32_t cell = 80000;
  send_barricade_message(cell, barricade_item_base + 4);
  const auto m = sent(155);
  ASSERT_EQ(m.size(), 1u);
  // The cell is split around the item: low word 14464, item, high word 1, and 65536 + 14464 =
  // 80000.
  EXPECT_EQ(m[0], (std::vector<int>{80000 & 0xFFFF, 16388, 1}));
  const std::vector<std::uint8_t>& payload = sent_messages().back().payload;
  ASSERT_TRUE(receive_barricade_message(payload.data(), std::uint32_t(payload.size())));
  EXPECT_EQ(item_plane[cell], 16388);
  // The height is not in the message; the receiver sets it along with the item.
  EXPECT_EQ(height_plane[cell], -10);
  // Only six bytes are accepted, and the items tried lie just outside 16384 to 16395. The last
  // cell, 0xFFFF with high word 1, is 131071, past the 87616 of this map.
  struct {
    const char* name;
    std::vector<std::uint8_t> payload;
  } bad[] = {
      {"four bytes", bytes_of({100, 16384})},
      {"eight bytes", bytes_of({100, 16384, 0, 0})},
      {"item 16383", bytes_of({100, 16383, 0})},
      {"item 16396", bytes_of({100, 16396, 0})},
      {"a cell past the map", bytes_of({0xFFFF, 16384, 1})},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(receive_barricade_message(c.payload.data(), std::uint32_t(c.payload.size())));
  }
  EXPECT_EQ(item_plane[100], 0);
}

}  // namespace
