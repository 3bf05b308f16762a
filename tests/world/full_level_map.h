// A campaign level's file made one whose map uses every slot of the unit
// table, the last one too (full_unit_table.h), its new units on free grass
// of the map's north-west.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "full_unit_table.h"
#include "temp_folder.h"
#include "world/level_file.h"

inline void fill_every_slot(const TempFolder& folder, const std::string& file) {
  alloc_map_planes(0);
  ASSERT_EQ(decode_level_file(folder.read(file), 0), level_decode::ok);
  int x = 2, y = 2;
  fill_free_slots([&] {
    for (;; x += 2) {
      if (x >= 58) x = 2, y += 2;
      if (free_open_cell(y * map_width + x)) return y * map_width + x;
    }
  });
  folder.write(file, encode_level_file());
}
