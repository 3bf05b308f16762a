/*
 * Checks the table of numbered texts through its two readers: find_string gives a pointer to the
 * text or null, and load_string copies into a caller's buffer and returns the count of characters
 * copied, without the terminator. Accented letters are spelled as single raw bytes, so a table
 * held in UTF-8 would fail.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "resources/string_table.h"

namespace {

TEST(StringTable, TextsAreWindows1252Bytes) {
  struct Case {
    int id;
    // A literal is split where the letter after an escape is a hex digit: unsplit, the "a" of
    // "ais" would be read as part of \xE7.
    const char* bytes;
  } cases[] = {
      {1, "Kestrane"},
      {5, ".\\1757.pal"},
      {43, "\\saves"},
      {5000, "^Sant\xE9:^"},
      {20216, "Pierre Tombale"},
      {20341, "Kestrane"},
      {20344, "Question"},
      {20215, "H\xE9! C'est mon nom sur cette tombe!! Ahhhhhhh!!~%s est parti en d\xE9route."},
      {21208, "Soldat Britanniques "},  // trailing blank kept
      {21906, "Probl\xE8me chargement fichier, impossible de charger %s"},
      {20595, "V\xEAtements Propres"},
      {20685,
       "Fran\xE7"
       "ais 2"},
      {3017, ".\\men\\indian4.vgk"},
      {14011, ".\\maps\\map%d.pcx"},
      {10008, "^Barricade^"},
      {10002, "^Contr\xF4le des Loups^"},
      {21400, "Sortir"},
  };
  for (const Case& c : cases) {
    const char* s = res::find_string(c.id);
    ASSERT_NE(s, nullptr) << c.id;
    EXPECT_STREQ(s, c.bytes) << c.id;
  }
}

TEST(StringTable, LoadCopiesAtMostSizeMinusOneAndTerminates) {
  char buf[8];
  std::memset(buf, 'x', sizeof buf);
  EXPECT_EQ(res::load_string(20344, buf, 5), 4);
  EXPECT_STREQ(buf, "Ques");
  // Size 5 gives four letters and a terminator in bytes 0 to 4; the byte after them keeps its
  // filler.
  EXPECT_EQ(buf[5], 'x');
  EXPECT_EQ(res::load_string(20344, buf, 1), 0);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(res::load_string(20344, buf, 0), 0);
  EXPECT_EQ(res::load_string(20344, nullptr, 8), 0);
  EXPECT_EQ(res::load_string(20344, buf, 8), 7);  // whole text plus terminator, exactly fits
  // "Question" has eight letters, so size 8 holds seven and the terminator.
  EXPECT_STREQ(buf, "Questio");
}

TEST(StringTable, UnknownIdGivesZeroAndEmptyText) {
  char buf[8] = "junk";
  for (int id : {-1, 0, 2, 19999, 99999}) {
    EXPECT_EQ(res::find_string(id), nullptr) << id;
    EXPECT_EQ(res::load_string(id, buf, sizeof buf), 0) << id;
    // A failed load still empties the buffer, so a caller that ignores the 0 doesn't show old
    // text.
    EXPECT_STREQ(buf, "") << id;
  }
}

TEST(StringTable, LevelNamesRangeEnds) {
  ASSERT_NE(res::find_string(20747), nullptr);
  EXPECT_STREQ(res::find_string(20747), "Carte R\xE9seau");
  EXPECT_STREQ(res::find_string(20748), "L'Embuscade");
  EXPECT_STREQ(res::find_string(20783), "Conclusion");
}

}  // namespace
