/*
 * Compares a second set of numbered texts with their exact bytes, then tries load_string at two
 * edges: a buffer with no byte to spare and a number the table lacks. The texts are read through
 * the pointer from find_string, so no buffer size can cut the long ones short.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "resources/string_table.h"

namespace {

// Texts the game looks up by number in titles, hints, spoken notices and
// file names; each must come back byte for byte as Windows-1252.
TEST(StringTableQuoted, TextsAreExactWindows1252Bytes) {
  struct Case {
    int id;
    // The bytes after \x run on for as long as hex digits follow, so "D\xE9" and "faut" stay
    // separate literals: joined, the f would be taken into the escape.
    const char* bytes;
  } cases[] = {
      {9, ".\\vgk\\font16.vgk"},
      {3003, ".\\vgk\\parch.vgk"},
      {14017, ".\\pcx\\sides2.pcx"},
      {35, "Quitter"},
      {1003, "Pas d'Ordres"},
      {11007, "Options"},  // toolbar hint of button 207
      {11013,
       "Formation par D\xE9"
       "faut"},  // toolbar hint of button 213
      {12000, "Suivant dans le Groupe"},
      {20008, "."},
      {20055, "FLECHE_S"},
      {20062, "FLECHE_SE"},
      {20089, "Britanniques"},
      {20090,
       "Fran\xE7"
       "ais"},
      {20128, "Tableau d'Honneur"},
      {20234, "TUNIQUE ROUGE"},
      {20252, "COLONS_2"},
      {20323, "Options d'Enregistrement et de Chargement"},
      {20606, "Barrage de Castors"},
      {20668, "Print4: Impression"},
      {20676, "Probl\xE8me Imprimante"},
      {20700, "RESEAU"},
      {20952, "C'est bient\xF4t l'aube, allons aux cano\xEBs et fichons le camp !"},
      {20981,
       "On dirait qu'ils ont emmen\xE9 le prisonnier ailleurs. D'apr\xE8s nos indices, ils sont "
       "maintenant plus \xE0 l'Est de l'\xEEle."},
      {21038, "Ordres: "},  // trailing blank: the order name follows
      {21405, "Acheter Subs"},
      {21504, "Options"},
      {21912, "marchand 1"},
      {21915, "marchand 4"},
      {21954, "Seul le ma\xEEtre peut changer la vitesse du jeu."},
  };
  for (const Case& c : cases) {
    const char* s = res::find_string(c.id);
    // A missing number ends the test at once, while a wrong text is noted and the remaining rows
    // are still compared.
    ASSERT_NE(s, nullptr) << c.id;
    EXPECT_STREQ(s, c.bytes) << c.id;
  }
}

TEST(StringTableQuoted, FileNameLoadsWholeIntoExactBuffer) {
  // Sixteen characters and the terminator: one byte less and the final k would be lost.
  char buf[17];
  std::memset(buf, 'x', sizeof buf);
  EXPECT_EQ(res::load_string(9, buf, sizeof buf), 16);
  EXPECT_STREQ(buf, ".\\vgk\\font16.vgk");
}

TEST(StringTableQuoted, NumberTheTableDoesNotHoldStaysUnknown) {
  // Filled beforehand, so the empty text below can only come from load_string writing a
  // terminator.
  char buf[8] = "junk";
  EXPECT_EQ(res::find_string(20202), nullptr);
  EXPECT_EQ(res::load_string(20202, buf, sizeof buf), 0);
  EXPECT_STREQ(buf, "");
}

}  // namespace
