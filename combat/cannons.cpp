#include "combat/cannons.h"

#include "app/call_log.h"
#include "world/map_planes.h"
#include "world/unit_codec.h"

std::array<std::uint8_t, cannon_area_bytes> cannon_area{};
std::int8_t aimed_cannon = -1;
bool manned_cannon_answer = false;

void find_level_cannons() {}

int cannon_facing_at(std::int32_t cell) {
  if (tile_plane == nullptr || !cell_in_map(cell)) return 0;
  const int tile = tile_plane[cell];
  return tile >= 835 && tile <= 850 ? (tile - 835) / 4 + 1 : 0;
}

void set_cannon_aim_cell(int cannon, std::int32_t cell) {
  if (cannon < 0 || cannon >= level_cannon_slots) return;
  put_le32(cannon_area.data() + cannon * cannon_record_size + 28, cell);
}

std::int32_t cannon_aim_cell(int cannon) {
  if (cannon < 0 || cannon >= level_cannon_slots) return -1;
  return get_le32(cannon_area.data() + cannon * cannon_record_size + 28);
}

bool select_manned_cannon(int orientation) {
  note_call("select_manned_cannon", orientation);
  return manned_cannon_answer;
}

void assign_cannon_crew() { note_call("assign_cannon_crew"); }
void restore_cannon_aim(int cannon) { note_call("restore_cannon_aim", cannon); }

void draw_cannon_tile(std::int32_t) {}
void redraw_cannon_aim_at_tile(std::int32_t) {}

void update_cannons() { note_call("update_cannons"); }
