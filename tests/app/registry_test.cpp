/*
 * Checks how the registry helpers read, write and delete values under one root key, on a registry
 * held in memory or in a text file. SetUp selects the memory one and names the root, but a test
 * must create that key before writes succeed. Reads return 0 on failure and put the default in the
 * output; on success a text gives 1 and a number 4, its size in bytes. The file tests switch the
 * store first, then go through the same helpers.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "app/registry_helper.h"
#include "platform/registry.h"
#include "temp_folder.h"

namespace {

const char* const root = "SOFTWARE\\Orvane\\Kestrane\\1.00.000";

class Registry : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::registry_use_memory();
    reg_set_root_key(root);
  }
};

// The buffer is filled with x so that the terminator must come from the read itself: six bytes
// hold abcde and a zero. A null default gives an empty text, and the 77 in n is replaced by 0.
TEST_F(Registry, MissingValueLeavesTheDefaultCutToSize) {
  ASSERT_EQ(reg_create_key(root), 1);
  char buf[6];
  std::memset(buf, 'x', sizeof buf);
  EXPECT_EQ(reg_read_string(nullptr, "PATH", "abcdefghij", buf, sizeof buf), 0);
  EXPECT_STREQ(buf, "abcde");
  EXPECT_EQ(reg_read_string(nullptr, "PATH", nullptr, buf, sizeof buf), 0);
  EXPECT_STREQ(buf, "");
  std::uint32_t n = 77;
  EXPECT_EQ(reg_read_dword(nullptr, "VALID", 0, &n), 0);
  EXPECT_EQ(n, 0u);
}

// Naming the root does not create it, and a write to a sub key does not create it either. The
// failed read still replaces 5 with the default.
TEST_F(Registry, MissingRootKeyRefusesWritesAsOnTheDesktop) {
  EXPECT_EQ(reg_write_dword(nullptr, "VALID", 1), 0);
  EXPECT_EQ(reg_write_string("Network", "Type", "x"), 0);
  EXPECT_FALSE(plat::registry_key_exists(root));
  std::uint32_t n = 5;
  EXPECT_EQ(reg_read_dword(nullptr, "VALID", 0, &n), 0);
  EXPECT_EQ(n, 0u);
}

TEST_F(Registry, ValuesRoundTripAndSubKeysAreCreated) {
  ASSERT_EQ(reg_create_key(root), 1);
  EXPECT_EQ(reg_write_string(nullptr, "PATH", "/games/ksn"), 1);
  EXPECT_EQ(reg_write_dword("", "VALID", 0xFFFFFFFFu), 1);      // empty sub key: the root itself
  EXPECT_EQ(reg_write_string("Network", "Master", "hote"), 1);  // sub key made under the root
  // Key names match whatever their case, as do value names: path below finds PATH.
  EXPECT_TRUE(plat::registry_key_exists(std::string(root) + "\\NETWORK"));
  char buf[32];
  EXPECT_EQ(reg_read_string(nullptr, "path", nullptr, buf, sizeof buf), 1);
  EXPECT_STREQ(buf, "/games/ksn");
  std::uint32_t n = 0;
  EXPECT_EQ(reg_read_dword(nullptr, "VALID", 0, &n), 4);
  EXPECT_EQ(n, 0xFFFFFFFFu);
  EXPECT_EQ(reg_read_string("Network", "Master", nullptr, buf, sizeof buf), 1);
  EXPECT_STREQ(buf, "hote");
  // A text that does not fit is not read: the preset stays, terminated.
  EXPECT_EQ(reg_read_string(nullptr, "PATH", "d", buf, 5), 0);
  EXPECT_STREQ(buf, "d");
  // Reading into a string has no size limit, so the text refused for a 5-byte buffer comes back
  // whole.
  std::string whole;
  EXPECT_EQ(reg_read_text(nullptr, "PATH", "", &whole), 1);
  EXPECT_EQ(whole, "/games/ksn");
  // A number is no text and a text no number.
  EXPECT_EQ(reg_read_string(nullptr, "VALID", nullptr, buf, sizeof buf), 0);
  EXPECT_EQ(reg_read_dword(nullptr, "PATH", 3, &n), 0);
  EXPECT_EQ(n, 3u);
}

TEST_F(Registry, NoValueNameDeletesEveryValueOfTheKey) {
  ASSERT_EQ(reg_create_key(root), 1);
  reg_write_string("Network", "Type", "a");
  reg_write_string("Network", "Master", "b");
  // With a null value name the text is ignored and the key's values go. Deleting from a key that
  // does not exist also counts as success.
  EXPECT_EQ(reg_write_string("Network", nullptr, "ignored"), 1);
  EXPECT_TRUE(plat::registry_value_names(std::string(root) + "\\Network").empty());
  EXPECT_EQ(reg_delete_all_values("SOFTWARE\\Nobody"), 1);
}

TEST_F(Registry, ValuesSurviveARestartInTheFile) {
  TempFolder dir;
  const std::string file = dir / "cfg/ksn/registry.txt";
  plat::registry_use_file(file);
  ASSERT_EQ(reg_create_key(root), 1);
  // Line breaks, brackets, equals and percent signs have a meaning in the file's own lines, so
  // they come back intact only if they are escaped on writing.
  const std::string odd = "line\nbreak = [x] 100% \x01 caf\xE9";
  EXPECT_EQ(reg_write_string(nullptr, "PATH", odd.c_str()), 1);
  EXPECT_EQ(reg_write_dword(nullptr, "VALID", 1), 1);
  EXPECT_EQ(reg_write_string(nullptr, "we=ird[name]", "v"), 1);

  // Selecting the same file again drops what was in memory and reads it back. No save is called
  // before, so the writes must have reached the file themselves.
  plat::registry_use_file(file);  // as a new run of the program
  std::string text;
  EXPECT_EQ(reg_read_text(nullptr, "PATH", nullptr, &text), 1);
  EXPECT_EQ(text, odd);
  std::uint32_t n = 0;
  EXPECT_EQ(reg_read_dword(nullptr, "VALID", 0, &n), 4);
  EXPECT_EQ(n, 1u);
  EXPECT_EQ(reg_read_text(nullptr, "WE=IRD[NAME]", nullptr, &text), 1);
  EXPECT_EQ(text, "v");
}

// One bad line must not cost the others: PATH is still read. 99999999999 exceeds the 32-bit limit
// of 4294967295, and ZZ is no hex pair. The unterminated bracket ends the current key, so Z is not
// added to it.
TEST_F(Registry, DamagedLinesAreSkipped) {
  TempFolder dir;
  std::string content =
      "[SOFTWARE\\Orvane\\Kestrane\\1.00.000]\nPATH=sz:/ok\nVALID=dword:99999999999\nX=sz:%ZZ\n"
      "garbage line\nY=other:1\n[unterminated\nZ=dword:7\n";
  dir.write("r.txt", std::vector<std::uint8_t>(content.begin(), content.end()));
  plat::registry_use_file(dir / "r.txt");
  std::string text;
  EXPECT_EQ(reg_read_text(nullptr, "PATH", nullptr, &text), 1);
  EXPECT_EQ(text, "/ok");
  std::uint32_t n = 0;
  EXPECT_EQ(reg_read_dword(nullptr, "VALID", 0, &n), 0);
  EXPECT_EQ(reg_read_text(nullptr, "X", nullptr, &text), 0);
  EXPECT_EQ(reg_read_dword(nullptr, "Z", 0, &n), 0);  // belonged to no valid key
}

}  // namespace
