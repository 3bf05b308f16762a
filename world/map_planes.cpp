/*
 * Owns the memory behind the nine map planes: each is one moveable block whose handle stays in
 * blocks, while the global plane pointers hold its address only as long as it is locked.
 * alloc_map_planes sizes the blocks and ends by locking them; unlock_map_planes nulls the
 * pointers, so lock_map_planes must run again before a plane is used. clear_level_maps zeroes four
 * of the planes and resets unit and boat state for the next level.
 */
#include "world/map_planes.h"

#include <array>
#include <cstring>

#include "movement/boats.h"
#include "net/network.h"
#include "platform/global_memory.h"
#include "view/overlay_animation.h"
#include "world/items.h"
#include "world/level_state.h"
#include "world/unit_table.h"

std::uint16_t* tile_plane = nullptr;
std::uint16_t* item_plane = nullptr;
std::int8_t* height_plane = nullptr;
std::uint8_t* region_plane = nullptr;
std::uint8_t* occupancy_plane = nullptr;
std::uint8_t* visibility_plane = nullptr;
std::uint8_t* sight_owner_plane = nullptr;
std::uint8_t* overlay_plane = nullptr;
std::uint8_t* trigger_plane = nullptr;

std::int32_t map_width = 0;
std::int32_t map_height = 0;
std::int32_t map_cell_count = 0;
std::int32_t plane_cell_capacity = 0;

namespace {

// The planes in their allocation and locking order.
enum plane_index { VIS, SIGHT, OVERLAY, TILE, OCCUPANCY, REGION, HEIGHT, ITEM, TRIGGER, PLANE_COUNT };
// Same order as plane_index. Tile and item cells take two bytes, so a large tile plane needs 87616
// * 2 = 175232 bytes.
constexpr std::array<std::uint32_t, PLANE_COUNT> cell_bytes = {1, 1, 1, 2, 1, 1, 1, 2, 1};
std::array<plat::Hglobal, PLANE_COUNT> blocks{};

void set_pointer(int i, void* p) {
  switch (i) {
    case VIS: visibility_plane = static_cast<std::uint8_t*>(p); break;
    case SIGHT: sight_owner_plane = static_cast<std::uint8_t*>(p); break;
    case OVERLAY: overlay_plane = static_cast<std::uint8_t*>(p); break;
    case TILE: tile_plane = static_cast<std::uint16_t*>(p); break;
    case OCCUPANCY: occupancy_plane = static_cast<std::uint8_t*>(p); break;
    case REGION: region_plane = static_cast<std::uint8_t*>(p); break;
    case HEIGHT: height_plane = static_cast<std::int8_t*>(p); break;
    case ITEM: item_plane = static_cast<std::uint16_t*>(p); break;
    case TRIGGER: trigger_plane = static_cast<std::uint8_t*>(p); break;
    default: break;
  }
}

}  // namespace

void alloc_map_planes(std::uint8_t large) {
  if (large) base_mode = 0;
  const std::int32_t capacity = large ? large_plane_cells : small_plane_cells;
  for (int i = 0; i < PLANE_COUNT; ++i) {
    const std::uint32_t size = std::uint32_t(capacity) * cell_bytes[std::size_t(i)];
    plat::Hglobal& h = blocks[std::size_t(i)];
    if (h) {
      // A locked block cannot move: release it, resize, and take the locks again.
      const int locks = plat::global_lock_count(h);
      for (int k = 0; k < locks; ++k) plat::global_unlock(h);
      // The resize may move the block, so the old address must not outlive it; if the resize
      // fails, the pointer stays null.
      set_pointer(i, nullptr);
      if (!plat::global_resize(h, size)) {
        plat::global_free(h);
        h = nullptr;
        continue;
      }
      for (int k = 0; k < locks; ++k) set_pointer(i, plat::global_lock(h));
    } else {
      h = plat::global_alloc(size);
    }
  }
  plane_cell_capacity = capacity;
  lock_map_planes();
}

void lock_map_planes() {
  if (!blocks[VIS]) return;
  for (int i = 0; i < PLANE_COUNT; ++i) {
    if (blocks[std::size_t(i)]) set_pointer(i, plat::global_lock(blocks[std::size_t(i)]));
  }
}

void unlock_map_planes() {
  if (!blocks[VIS]) return;
  for (int i = 0; i < PLANE_COUNT; ++i) {
    if (!blocks[std::size_t(i)]) continue;
    // Locks nest: resizing a plane locked once retakes that lock and lock_map_planes then adds
    // another, so two unlocks are needed to reach 0.
    while (plat::global_unlock(blocks[std::size_t(i)]) > 0) {
    }
    set_pointer(i, nullptr);
  }
}

void free_map_planes() {
  if (!blocks[VIS]) return;
  for (int i = 0; i < PLANE_COUNT; ++i) {
    plat::Hglobal& h = blocks[std::size_t(i)];
    if (!h) continue;
    if (plat::global_unlock(h) == 0) {
      plat::global_free(h);
      h = nullptr;
      set_pointer(i, nullptr);
    }
  }
  // cell_in_map compares against this capacity, so at 0 it rejects every cell index.
  if (!blocks[VIS]) plane_cell_capacity = 0;
}

void clear_level_maps() {
  // A count of cells serves as a byte count because the four planes cleared here hold one byte a
  // cell.
  const std::size_t n = std::size_t(plane_cell_capacity);
  if (overlay_plane) std::memset(overlay_plane, 0, n);
  overlay_animation_active = 0;
  if (sight_owner_plane) std::memset(sight_owner_plane, 0, n);
  if (trigger_plane) std::memset(trigger_plane, 0, n);
  if (visibility_plane) std::memset(visibility_plane, 0, n);
  init_item_names();
  // Side 0 keeps its status and boat; the other sides lose their boat and, outside a network game,
  // also get status 1.
  for (unit_record& u : unit_table) {
    if (u.side == 0) {
      u.side_mark = 0;
    } else if (network_mode == 0) {
      u.status = 1;
    }
    if (u.side != 0) u.boat_plus_one = 0;
  }
  disable_all_boats();
}
