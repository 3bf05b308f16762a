/*
 * Loads the sprite and tile sheets of the current level into buffers that live from one level to
 * the next. load_level_graphics empties the list of reads, drops creature triggers on the surface,
 * then fills the buffers from either the cave or the surface sheets. Some buffers serve both:
 * pit_sprites holds pits above ground and the squid or spider below. Nothing is cleared between
 * levels, so a sheet that is not loaded leaves the earlier picture in place. Level number, side,
 * terrain and the underground flag must be set beforehand.
 */
#include "world/level_graphics.h"

#include <algorithm>

#include "app/data_files.h"
#include "missions/map_triggers.h"
#include "missions/tutorial_state.h"
#include "world/level_state.h"
#include "world/map_planes.h"

// Sizes are in bytes, each the largest that the loads below ask for in either build, so load need
// not grow a buffer. The 8-bit build fills only part of many of them; its ground set takes 1015625
// of these 2031250 bytes.
std::vector<std::uint8_t> ground_tiles(2031250);
std::vector<std::uint8_t> terrain_anim_tiles(95000);
std::vector<std::uint8_t> foreground_tiles(203750);
std::vector<std::uint8_t> bridge_anim_tiles(37500);
std::vector<std::uint8_t> water_anim_tiles(125000);
std::vector<std::uint8_t> water_edge_tiles(340000);
std::vector<std::uint8_t> interior_tiles(253750);
std::vector<std::uint8_t> level_effect_sprites(10625);
std::vector<std::uint8_t> object_pictures(7500);
std::vector<std::uint8_t> flag_sprites(17500);
// Sized for the spider sheet; surface pits use the first 33750 bytes and the squid 50625.
std::vector<std::uint8_t> pit_sprites(95625);
std::vector<std::uint8_t> snake_sprites(6250);
std::vector<std::uint8_t> waypoint_sprites(2500);
std::vector<std::uint8_t> shop_button_sprites(3364);
std::vector<std::uint8_t> gun_smoke_sprites(80000);
std::vector<std::uint8_t> man_trap_sprites(2500);
std::vector<std::uint8_t> sand_sprites(23750);
std::vector<std::uint8_t> oil_sprites(5000);
std::vector<std::uint8_t> rope_sprites(6250);
std::vector<std::uint8_t> water_pool_sprites(4375);

// The sheets requested by the latest load, in order, with their byte counts. Entries are added
// before the read, so being listed does not show that the read succeeded.
std::vector<graphics_read> level_graphics_reads;

namespace {

void load(const char* name, std::vector<std::uint8_t>& buffer, std::uint32_t bytes) {
  if (!name) return;  // this set is not loaded for the terrain: the last one stays
  level_graphics_reads.push_back({name, bytes});
  // Buffers grow but never shrink, so a shorter sheet can leave the tail of a longer one behind
  // it.
  if (buffer.size() < bytes) buffer.resize(bytes);
  read_data_file(name, buffer.data(), bytes);
}

// The cells of the map that hold a trigger's mark, in order.
template <class F>
void each_marked_cell(F f) {
  // The cell count comes from the map size, so it is capped at what the planes can hold.
  const std::int32_t end = std::min(map_cell_count, plane_cell_capacity);
  // The search resumes at c + 1, so f may clear the mark of the cell it is given.
  for (std::int32_t c = next_marked_cell(0, end); c < end; c = next_marked_cell(c + 1, end)) f(c);
}

// The cave creatures (the lake monster, the squid, the spider) and the rock
// falls belong to caves: on the surface, where none of their sheets is
// loaded, their cells lose their triggers. In a cave they stay, for the
// creatures to be drawn and to bite and the webs to rise round the spider.
void remove_monster_triggers() {
  if (underground) return;
  each_marked_cell([](std::int32_t c) {
    const map_trigger* t = trigger_at_cell(c);
    if (!t) return;
    // Only the mark in the plane is cleared; the trigger's record in the table stays. Type 38 is
    // the web trigger that raise_web_heights looks for.
    if (t->type == 23 || t->type == 36 || t->type == 38 || t->type == 40) trigger_plane[c] = 0;
  });
}

// The webs of the spider levels block the cells round each web trigger.
void raise_web_heights() {
  each_marked_cell([](std::int32_t c) {
    const map_trigger* t = trigger_at_cell(c);
    if (!t || t->type != 38) return;
    const std::int32_t x = c % map_width, y = c / map_width;
    // Three cells two rows up, three one row up, and the left and right neighbours; the trigger's
    // own cell and the row below keep their heights. With a map width of 200, cell 2010 (x 10, y
    // 10) blocks 1609 to 1611, 1809 to 1811, 2009 and 2011.
    const int around[8][2] = {{-1, -2}, {0, -2}, {1, -2}, {-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}};
    for (const auto& d : around) {
      const std::int32_t cx = x + d[0], cy = y + d[1];
      // Column and row are tested apart, since at x 0 the cell to the left would otherwise be the
      // last one of the row above.
      if (cx < 0 || cy < 0 || cx >= map_width || cy >= map_height) continue;
      height_plane[cy * map_width + cx] = std::int8_t(-10);
    }
  });
}

// The sheets that change with the terrain, one row per variant. The rows below are filled by
// position, so a new field must go into the same place in both builds' tables. A null name keeps
// the buffer as it is.
struct terrain_sets {
  const char* gun_smoke;
  const char* sand;
  const char* effect;
  std::uint32_t effect_bytes;
  const char* oil;
  const char* objects;
  const char* ropes;
  const char* pits;
  const char* pool;
  const char* ground;
  const char* anims;
  const char* trees;
  const char* bridge;
  const char* water;
  const char* edges;
  const char* interior;
};

#if KSN_PALETTE8
// Indexed by terrain_variant. Row 1 has no pool, bridge, water or edge sheets, and row 2 no effect
// sheet; the 16-bit table has the same gaps.
constexpr terrain_sets surface_sets[3] = {
    {".\\vgk\\gunsmoke.vgk", ".\\vgk\\sand.vgk", ".\\men\\fish.vgk", 3125, ".\\vgk\\oil.vgk", ".\\vgk\\spear.vgk",
     ".\\vgk\\rope.vgk", ".\\vgk\\pit.vgk", ".\\16bitvgk\\wpool.vgk", ".\\tiles\\tiles2.vgk", ".\\vgk\\anims.vgk",
     ".\\vgk\\trees.vgk", ".\\vgk\\bridge.vgk", ".\\vgk\\rivflow2.vgk", ".\\vgk\\watedge.vgk", ".\\vgk\\hut.vgk"},
    {".\\vgk\\gunsmoke.vgk", ".\\vgk\\sands.vgk", ".\\vgk\\snowind.vgk", 8750, ".\\vgk\\oil.vgk", ".\\vgk\\spears.vgk",
     ".\\vgk\\ropes.vgk", ".\\vgk\\pits.vgk", nullptr, ".\\tiles\\snowal2.vgk", ".\\vgk\\animsnow.vgk",
     ".\\vgk\\treesnow.vgk", nullptr, nullptr, nullptr, ".\\vgk\\hutflsn.vgk"},
    {".\\vgk\\smoken.vgk", ".\\vgk\\sandn.vgk", nullptr, 0, ".\\vgk\\oiln.vgk", ".\\vgk\\spearn.vgk",
     ".\\vgk\\ropen.vgk", ".\\vgk\\pitn.vgk", ".\\vgk\\wpoolni.vgk", ".\\tiles\\nitetile.vgk", ".\\vgk\\animnite.vgk",
     ".\\vgk\\treenite.vgk", ".\\vgk\\brdgnite.vgk", ".\\vgk\\rivnite.vgk", ".\\vgk\\watedgen.vgk",
     ".\\vgk\\hutflni.vgk"},
};
constexpr std::uint32_t tile_scale = 2;  // the 8-bit tile sets hold half the bytes
constexpr const char* waypoint_sheet = ".\\vgk\\waypoint.vgk";
// Given per build because tile_scale does not fit them all: sand and waypoint are half the 16-bit
// sizes, but the pool sheet is larger here, 4375 against 3750.
constexpr std::uint32_t sand_bytes = 11875, pool_bytes = 4375, waypoint_bytes = 1250;
#else
constexpr terrain_sets surface_sets[3] = {
    {".\\vgk\\gunsmoke.vgk", ".\\16bitvgk\\sand.vgk", ".\\men\\fish.vgk", 3125, ".\\vgk\\oil.vgk",
     ".\\16bitvgk\\barrac.vgk", ".\\16bitvgk\\rope.vgk", ".\\16bitvgk\\pit.vgk", ".\\16bitvgk\\wpool.vgk",
     ".\\tiles\\grass.vgk", ".\\16bitvgk\\anims.vgk", ".\\16bitvgk\\trees.vgk", ".\\16bitvgk\\branim.vgk",
     ".\\16bitvgk\\water.vgk", ".\\16bitvgk\\watedge.vgk", ".\\16bitvgk\\hutfloor.vgk"},
    {".\\vgk\\gunsmoke.vgk", ".\\16bitvgk\\sands.vgk", ".\\vgk\\snowind.vgk", 8750, ".\\vgk\\oil.vgk",
     ".\\vgk\\spears.vgk", ".\\16bitvgk\\ropes.vgk", ".\\vgk\\pit.vgk", nullptr, ".\\tiles\\grasss.vgk",
     ".\\16bitvgk\\animss.vgk", ".\\16bitvgk\\treess.vgk", nullptr, nullptr, nullptr, ".\\16bitvgk\\hutflsn.vgk"},
    {".\\vgk\\smoken.vgk", ".\\16bitvgk\\sandn.vgk", nullptr, 0, ".\\vgk\\oiln.vgk", ".\\16bitvgk\\spearn.vgk",
     ".\\16bitvgk\\ropen.vgk", ".\\16bitvgk\\pitn.vgk", ".\\16bitvgk\\wpoolni.vgk", ".\\tiles\\grassn.vgk",
     ".\\16bitvgk\\animn.vgk", ".\\16bitvgk\\treen.vgk", ".\\16bitvgk\\brdgnite.vgk", ".\\16bitvgk\\rivnite.vgk",
     ".\\16bitvgk\\watedgen.vgk", ".\\16bitvgk\\hutfln.vgk"},
};
constexpr std::uint32_t tile_scale = 1;
constexpr const char* waypoint_sheet = ".\\16bitvgk\\waypnt.vgk";
constexpr std::uint32_t sand_bytes = 23750, pool_bytes = 3750, waypoint_bytes = 2500;
#endif

void load_cave_sets() {
  // Level 30 swaps only the ground, water and edge sheets; the other cave sheets are common to all
  // caves.
  const bool lava = level_number == 30;
  load(".\\men\\nessy.vgk", level_effect_sprites, 10625);
#if KSN_PALETTE8
  load(lava ? ".\\tiles\\cavelav2.vgk" : ".\\tiles\\caveall4.vgk", ground_tiles, 1015625);
  load(lava ? ".\\vgk\\lavaani.vgk" : ".\\vgk\\riverani.vgk", water_anim_tiles, 62500);
  load(lava ? ".\\vgk\\caveall.vgk" : ".\\vgk\\caverivf.vgk", water_edge_tiles, 170000);
  load(".\\vgk\\fireani.vgk", terrain_anim_tiles, 17500);
  load(".\\vgk\\lavaanim.vgk", foreground_tiles, 75000);
  load(".\\vgk\\ufoanim.vgk", interior_tiles, 43750);
#else
  load(lava ? ".\\16bitvgk\\cavelav2.vgk" : ".\\16bitvgk\\caveall4.vgk", ground_tiles, 2031250);
  load(lava ? ".\\16bitvgk\\lavaani.vgk" : ".\\16bitvgk\\riverani.vgk", water_anim_tiles, 125000);
  load(lava ? ".\\16bitvgk\\caveall.vgk" : ".\\16bitvgk\\caverivf.vgk", water_edge_tiles, 340000);
  load(".\\16bitvgk\\cvfreani.vgk", terrain_anim_tiles, 35000);
  load(".\\16bitvgk\\lavaanim.vgk", foreground_tiles, 150000);
  load(".\\16bitvgk\\ufoanim.vgk", interior_tiles, 87500);
#endif
  // Levels 10 and 20 ask for the lake monster again; it is in the buffer already.
  if (level_number == 13 || level_number == 32) {
    load(".\\vgk\\squid.vgk", pit_sprites, 50625);
    // Both creature sheets come to 5625 bytes a frame: 50625 / 9 here and 95625 / 17 for the
    // spider. Other levels leave the count unchanged, so it must be set together with the sheet.
    creature_sheet_frames = 9;
  }
  if (level_number == 15 || level_number == 24) {
    creature_sheet_frames = 17;
    load(".\\vgk\\spider.vgk", pit_sprites, 95625);
    // Needs the type 38 marks still in the trigger plane, which remove_monster_triggers leaves
    // alone underground.
    raise_web_heights();
  }
}

void load_surface_sets() {
  load(".\\men\\snake.vgk", snake_sprites, 6250);
  load(waypoint_sheet, waypoint_sprites, waypoint_bytes);
  load(".\\vgk\\shopbut.vgk", shop_button_sprites, 3364);
  // The flag follows the local side, so the side has to be settled before the graphics load, as
  // finish_level_load does for levels from 19 on.
  load(local_side() == 1 ? ".\\vgk\\fflag.vgk" : ".\\vgk\\eflag.vgk", flag_sprites, 17500);
  // The variant is a byte taken from the level file; values above 2 fall back to row 0 instead of
  // indexing past the table.
  const terrain_sets& s = surface_sets[terrain_variant <= 2 ? terrain_variant : 0];
  load(s.gun_smoke, gun_smoke_sprites, 80000);
  load(".\\vgk\\mantrap.vgk", man_trap_sprites, 2500);
  load(s.sand, sand_sprites, sand_bytes);
  load(s.effect, level_effect_sprites, s.effect_bytes);
  load(s.oil, oil_sprites, 5000);
  load(s.objects, object_pictures, 7500);
  load(s.ropes, rope_sprites, 6250);
  load(s.pits, pit_sprites, 33750);
  load(s.pool, water_pool_sprites, pool_bytes);
  load(s.ground, ground_tiles, 2031250 / tile_scale);
  load(s.anims, terrain_anim_tiles, 95000 / tile_scale);
  load(s.trees, foreground_tiles, 203750 / tile_scale);
  load(s.bridge, bridge_anim_tiles, 37500 / tile_scale);
  // The surface water and edge sheets are shorter than the cave ones: with tile_scale 1 they fill
  // 95000 of 125000 and 170000 of 340000 bytes.
  load(s.water, water_anim_tiles, 95000 / tile_scale);
  load(s.edges, water_edge_tiles, 170000 / tile_scale);
  load(s.interior, interior_tiles, 253750 / tile_scale);
#if !KSN_PALETTE8
  // The bound keeps the unsigned subtraction below from wrapping: countdown 17 picks record 0 and
  // countdown 0 picks record 17.
  if (terrain_variant == 0 && tutorial_mode && demolition_countdown < 18) {
    // The burning hut's frame goes into the interior and ground sets.
    const std::uint32_t record = 17u - demolition_countdown;
    // Noted by hand, since these reads bypass load; one entry stands for both copies.
    level_graphics_reads.push_back({".\\16bitvgk\\hutexp.vgk", 61250});
    // Must follow the interior and ground loads, which would overwrite the frame. No resize
    // happens here: the copies end at 103750 and 637500, inside the starting sizes of the two
    // buffers.
    read_data_record(".\\16bitvgk\\hutexp.vgk", interior_tiles.data() + 42500, 61250, record);
    read_data_record(".\\16bitvgk\\hutexp.vgk", ground_tiles.data() + 576250, 61250, record);
  }
#endif
}

}  // namespace

void load_level_graphics() {
  level_graphics_reads.clear();
  // On the surface this removes the marks of creatures whose sheets are not going to be loaded; it
  // is skipped while there is no trigger plane.
  if (trigger_plane) remove_monster_triggers();
  if (underground) {
    load_cave_sets();
  } else {
    load_surface_sets();
  }
}
