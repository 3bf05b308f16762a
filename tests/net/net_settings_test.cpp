// The network settings in the registry: what start-up reads and the program
// end writes back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include "app/registry_helper.h"
#include "net/connection_screen.h"
#include "platform/registry.h"

namespace {

// Checks that network settings written to an in-memory registry are read back intact, and that
// malformed stored text falls back to fixed values; each test starts by creating the root key its
// reads and writes go under.
class Settings : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::registry_use_memory();
    reg_set_root_key("SOFTWARE\\Orvane\\Kestrane\\1.00.000");
    ASSERT_EQ(reg_create_key(reg_root_key.c_str()), 1);
  }
};

TEST_F(Settings, ARoundTripKeepsBothValues) {
  network_settings_record s;
  read_network_settings(&s);
  EXPECT_EQ(s.provider_index, 1);  // nothing stored: the defaults
  EXPECT_STREQ(s.last_master, "");
  s.provider_index = 2;
  std::strcpy(s.last_master, "HOTE");
  write_network_settings(s);
  network_settings_record back;
  read_network_settings(&back);
  EXPECT_EQ(back.provider_index, 2);
  EXPECT_STREQ(back.last_master, "HOTE");
}

TEST_F(Settings, BadValuesReadAsTheirSafeForms) {
  // Unusable text gives 0, not the default 1 of an absent value; "3x" is refused whole, not read
  // as 3, while "7" passes unchanged.
  const struct {
    const char* type;
    int index;
  } types[] = {{"-4", 0}, {"abc", 0}, {"", 0}, {"3x", 0}, {"99999999999", 0}, {"7", 7}};
  for (const auto& t : types) {
    SCOPED_TRACE(t.type);
    ASSERT_EQ(reg_write_string("Network", "Type", t.type), 1);
    network_settings_record s;
    read_network_settings(&s);
    EXPECT_EQ(s.provider_index, t.index);
  }
  // The limit is 50 characters: 50 come back whole, but 51 or 60 read as an empty name, not one
  // cut to 50.
  for (const std::size_t n : {50u, 51u, 60u}) {
    ASSERT_EQ(reg_write_string("Network", "Master", std::string(n, 'M').c_str()), 1);
    network_settings_record s;
    read_network_settings(&s);
    EXPECT_EQ(std::string(s.last_master), n <= 50 ? std::string(n, 'M') : std::string()) << n;
  }
}

}  // namespace
