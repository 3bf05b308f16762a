// What a shot of the desktop shows of the generated level 1 just after play
// begins, the view scrolled to column and row 1 at the desktop's (4, 4): the
// laid mantrap's iron jaws on the grass of (12, 12), the wall run on row 17
// from the map's west edge to column 19, the party's four red coats on row
// 21 from column 8, open grass and the fog of the unseen north-east. The
// tests hold in both programs.
#pragma once
#include <gtest/gtest.h>

#include "png_picture.h"

// The pixels of map cell (col, row) that pass the test.
template <class Test>
int level_one_cell(const Png& p, int col, int row, Test test) {
  return count_pixels(p, 4 + (col - 1) * 25, 4 + (row - 1) * 25, 25, 25, test);
}

inline ::testing::AssertionResult shows_level_one(const Png& p) {
  auto fail = [](const char* what, int col, int row, int n) {
    return ::testing::AssertionFailure() << what << " on (" << col << ", " << row << "): " << n << " pixels";
  };
  if (int n = level_one_cell(p, 12, 12, stone_grey); n < 120) return fail("mantrap", 12, 12, n);
  // The party's sight ends over the trap's cell: the grass is looked for
  // in the cell below it.
  if (int n = level_one_cell(p, 12, 13, grass_green); n < 550) return fail("grass below the mantrap", 12, 13, n);
  for (int col = 1; col <= 19; ++col)
    if (int n = level_one_cell(p, col, 17, stone_grey); n < 550) return fail("wall", col, 17, n);
  if (int n = level_one_cell(p, 20, 17, stone_grey); n != 0) return fail("no wall", 20, 17, n);
  for (int col = 8; col <= 11; ++col)
    if (int n = level_one_cell(p, col, 21, uniform_red); n < 40) return fail("red coat", col, 21, n);
  for (int col : {7, 12})
    if (int n = level_one_cell(p, col, 21, uniform_red); n != 0) return fail("nobody", col, 21, n);
  if (int n = level_one_cell(p, 5, 14, grass_green); n < 600) return fail("grass", 5, 14, n);
  if (int n = level_one_cell(p, 30, 3, fog_black); n != 625) return fail("fog", 30, 3, n);
  return ::testing::AssertionSuccess();
}
