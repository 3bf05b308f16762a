// The tile and sprite sets of a level's terrain, loaded at every level start.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The buffers, sized for the high-colour sets.
extern std::vector<std::uint8_t> ground_tiles;  // 1625 frames of 25 x 25
extern std::vector<std::uint8_t> terrain_anim_tiles;
extern std::vector<std::uint8_t> foreground_tiles;
extern std::vector<std::uint8_t> bridge_anim_tiles;
extern std::vector<std::uint8_t> water_anim_tiles;
extern std::vector<std::uint8_t> water_edge_tiles;
extern std::vector<std::uint8_t> interior_tiles;
extern std::vector<std::uint8_t> level_effect_sprites;
extern std::vector<std::uint8_t> object_pictures;
extern std::vector<std::uint8_t> flag_sprites;
extern std::vector<std::uint8_t> pit_sprites;
extern std::vector<std::uint8_t> snake_sprites;
extern std::vector<std::uint8_t> waypoint_sprites;
extern std::vector<std::uint8_t> shop_button_sprites;
extern std::vector<std::uint8_t> gun_smoke_sprites;
extern std::vector<std::uint8_t> man_trap_sprites;
extern std::vector<std::uint8_t> sand_sprites;
extern std::vector<std::uint8_t> oil_sprites;
extern std::vector<std::uint8_t> rope_sprites;
extern std::vector<std::uint8_t> water_pool_sprites;

struct graphics_read {
  std::string_view name;  // the sets' own names, which live as long as the program
  std::uint32_t bytes;
};
// The files the last load_level_graphics asked for, in order.
extern std::vector<graphics_read> level_graphics_reads;

void load_level_graphics();
