// A campaign level's file made one whose map uses every slot of the unit
// table, the last one too: each free slot past the party gets a unit of its
// range on free grass of the map's north-west (allies up to slot 48, the
// supplier in 49, enemies up to 99, animals on to the last slot). The
// generated levels place only the people they need; the rules that hold
// for a full table are proved on this.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "temp_folder.h"
#include "world/characters.h"
#include "world/level_file.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

inline void fill_every_slot(const TempFolder& folder, const std::string& file) {
  alloc_map_planes(0);
  ASSERT_EQ(decode_level_file(folder.read(file), 0), level_decode::ok);
  int x = 2, y = 2;
  const auto next_free_cell = [&] {
    for (;; x += 2) {
      if (x >= 58) x = 2, y += 2;
      const std::int32_t c = y * map_width + x;
      bool taken = tile_plane[c] >= 266;  // grass and mud only
      for (const unit_record& u : unit_table) taken = taken || (u.status == 0 && u.cell == c);
      if (!taken) return;
    }
  };
  for (int s = 8; s < unit_slots; ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    if (u.status == 0) continue;
    next_free_cell();
    if (s < 100) {
      init_character(s, s < 50 ? 2 : 0, s < 50 ? 0 : 1);
      place_unit(s, x, y, 0);
      u.side = std::uint8_t(s < 49 ? 3 : s == 49 ? 6 : 1);
      u.task = std::uint8_t(s < 50 ? 0 : 1);
      u.target_cell = u.cell;
    } else {
      create_creature(s, 21, x, y);
    }
  }
  people_count = 100;
  unit_count = unit_slots;
  folder.write(file, encode_level_file());
}
