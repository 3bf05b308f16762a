// A barricade needs its builder's cell free of any item: the piece would
// take the item's place. Refused at the start with a notice; an item that
// comes to lie there while it is built ends the building, and its player
// is told.
#include "combat/barricade.h"
#include "combat/skill_charge.h"
#include "skills_fixture.h"
#include "ui/selection.h"
#include "world/level_state.h"

namespace {

class BarricadeCell : public Skills {
 protected:
  void TearDown() override {
    network_mode = 0;
    Skills::TearDown();
  }
  static unit_record& builder() {
    unit_record& u = hero(1, 20, 10, {barricade_skill});
    u.selected = 1;
    selected_unit = 1;
    u.inventory[3] = 16;  // the axe
    u.facing = 12;
    return u;
  }
  static std::string told() { return text() + " / " + message_title; }
  static void forget_notices() {
    std::memset(message_text, 0, sizeof message_text);
    std::memset(message_title, 0, sizeof message_title);
  }
};

const char* const cannot =
    "Vous ne pouvez pas faire \xe7"
    "a ici! / Barricade";

TEST_F(BarricadeCell, AnItemOnTheCellRefusesTheStart) {
  struct {
    const char* name;
    std::uint16_t item;
  } cases[] = {{"an item dropped", 3}, {"an item of the level", 131}, {"a body", 305}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    forget_notices();
    unit_record& u = builder();
    item_plane[u.cell] = c.item;
    EXPECT_EQ(use_barricade_skill(), 0);
    EXPECT_EQ(u.skill_active[barricade_skill], 0);
    EXPECT_EQ(u.skill_charge[barricade_skill], 100);
    EXPECT_EQ(u.ambush_wait, 0);
    EXPECT_EQ(told(), cannot);
    EXPECT_EQ(item_plane[u.cell], c.item);
    item_plane[u.cell] = 0;
  }
  forget_notices();
  EXPECT_EQ(use_barricade_skill(), 1);
  EXPECT_EQ(text(), "");
}

TEST_F(BarricadeCell, AnItemThatCameMeanwhileEndsTheBuildingAndIsTold) {
  struct {
    const char* name;
    int network, owner;
    bool told;
  } cases[] = {{"single play", 0, 0, true}, {"this machine's player", 2, 0, true}, {"another player's", 2, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    forget_notices();
    network_mode = 0;
    unit_record& u = builder();
    ASSERT_EQ(use_barricade_skill(), 1);
    network_mode = c.network;
    u.owner = c.owner;
    item_plane[u.cell] = 5;  // a coin dropped beside a death
    u.skill_charge[barricade_skill] = 99;
    recharge_skills(1, 0);
    EXPECT_EQ(u.skill_active[barricade_skill], 0);
    EXPECT_EQ(u.skill_charge[barricade_skill], 100);
    EXPECT_EQ(u.ambush_wait, 0);
    EXPECT_EQ(item_plane[u.cell], 5);
    EXPECT_EQ(told(), c.told ? cannot : std::string(" / "));
    item_plane[u.cell] = 0;
  }
}

}  // namespace
