// Footsteps: the sound of the ground under a walking unit, by the ground
// bits of its tile above ground and by tile ranges in the caves.
#include <cstdio>

#include "movement/unit_side_record.h"
#include "sound/effect_paths.h"
#include "sound/sound_effects.h"
#include "sound/sound_request_log.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/tile_attributes.h"
#include "world/unit_table.h"

namespace {

const char* footstep_ground(int tile) {
  if (underground) {
    const bool mud = (tile >= 408 && tile <= 472) || (tile >= 669 && tile <= 677) || (tile >= 930 && tile <= 970) ||
                     (tile >= 1044 && tile <= 1053);
    return mud ? "wmud" : nullptr;
  }
  if (tile < 0 || tile >= tile_code_count) return nullptr;
  const int bits = tile_ground_types[std::size_t(tile)];
  // The first matching bit wins: a tile with both 0x80 and 0x4 gives "wbush".
  if (bits & 0x80) return "wbush";
  if (bits & 0x4) return "wmud";
  if (bits & 0x8) return "wsand";
  if (bits & 0x20) return "wstone";
  if (bits & 0x40) return "wwood";
  return nullptr;
}

}  // namespace

// Sounds on every sixth call for a unit, alternating two variants over a cycle of twelve: on mud,
// call 6 plays wmud1.wav and call 12 plays wmud2.wav. The counter advances before the ground is
// looked up, so steps on silent ground still count.
void play_footstep(int unit) {
  if (unit < 0 || unit >= unit_slots) return;
  std::uint8_t& counter = unit_side_records[std::size_t(unit)].footstep_counter;
  counter = std::uint8_t(counter + 1);
  int variant = 0;
  if (counter == 6) variant = 1;
  if (counter == 12) {
    variant = 2;
    counter = 0;
  }
  if (variant == 0) return;
  const unit_record& u = unit_table[std::size_t(unit)];
  // The cell must be checked before it indexes the tile plane.
  if (tile_plane == nullptr || !cell_in_map(u.cell)) return;
  const char* ground = footstep_ground(tile_plane[u.cell]);
  if (ground == nullptr) return;
  // The longest name, "wstone2.wav", takes 12 bytes with its terminator.
  char name[16];
  std::snprintf(name, sizeof name, "%s%d.wav", ground, variant);
  play_logged_sound(effect_path(name).c_str(), 0, FOOTSTEP_GROUP, 0);
}
