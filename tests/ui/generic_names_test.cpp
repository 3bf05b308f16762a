// People placed by a generic name take the kind and voice of that name.
#include "orders_fixture.h"
#include "resources/string_table.h"
#include "ui/mission_characters.h"

namespace {

using GenericNames = Orders;

std::string name_of(const unit_record& u) { return std::string(u.name, strnlen(u.name, sizeof u.name)); }

TEST_F(GenericNames, ANameGivesItsKindAndVoice) {
  struct {
    int string_id;
    int network;
    std::uint8_t sprite, roster;
    int name_after;  // the string the name becomes
  } cases[] = {
      {20458, 0, 25, 46, 20458}, {20459, 0, 11, 47, 20461},  // every tribe answers to one name
      {20460, 0, 11, 47, 20461}, {20461, 0, 11, 47, 20461},
      {20463, 0, 28, 48, 20463}, {20463, 2, 24, 0, 20463},  // no merchant in a network game
      {20464, 0, 24, 43, 20464}, {20465, 0, 29, 44, 20465},
      {20466, 2, 30, 45, 20466}, {20455, 0, 24, 0, 20455},  // another text
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.string_id);
    network_mode = c.network;
    unit_record& u = gen::add_unit(3, 0, 4, 4);
    gen::name_unit(u, c.string_id);
    kind_from_generic_name();
    EXPECT_EQ(u.sprite_code, c.sprite);
    EXPECT_EQ(u.roster_id, c.roster);
    EXPECT_EQ(name_of(u), res::find_string(c.name_after));
  }
}

TEST_F(GenericNames, OnlyWholeNamesOfPresentPeopleCount) {
  unit_record& longer = gen::add_unit(0, 0, 2, 2);
  std::strcpy(longer.name, "Rangers");
  unit_record& prefix = gen::add_unit(1, 0, 3, 2);
  std::strcpy(prefix.name, "Range");
  unit_record& gone = gen::add_unit(2, 0, 4, 2);
  gen::name_unit(gone, 20466);
  gone.status = 1;
  // A full name field without its terminator is read within its 20 bytes.
  unit_record& full = gen::add_unit(3, 0, 5, 2);
  std::memset(full.name, 'R', sizeof full.name);
  unit_record& animal = gen::add_animal(100, 6, 2, 22);
  gen::name_unit(animal, 20466);
  kind_from_generic_name();
  for (const unit_record* u : {&longer, &prefix, &gone, &full}) EXPECT_EQ(u->sprite_code, 24);
  EXPECT_EQ(animal.sprite_code, 22);
}

}  // namespace
