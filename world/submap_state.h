// The sub-map state files: "outside.dat" holds the surface while the party is
// in the cave, "cave.dat" the cave while it is on the surface (state form,
// 9N + 85200 bytes). The cave maps ".\leveldat\caves%d.lev" have the level
// form (142 unit records from slot 8, no projectiles: 9N + 113832 bytes).
#pragma once
#include <cstdint>
#include <vector>

// Bytes of a sub-map file in the form, N by base_mode.
std::int64_t submap_bytes(std::uint8_t level_form);
// Where the sections after the five planes (7 N bytes) start: the unit
// records, the trigger plane, the trigger records, the visibility plane and
// the projectiles (the level form has none: there, the file's end).
struct submap_sections {
  std::int64_t units, trigger_plane, triggers, visibility, projectiles;
};
submap_sections submap_layout(std::uint8_t level_form);
// 1 written; 0 when the file could not be created (nothing done, nothing
// shown); -1 when a write failed (the bad-file message and the close request).
int save_submap_state(const char* name, std::uint8_t level_form);
// 1 read; 0 when the file cannot be opened in the game or install folder
// (nothing changes) or it is not whole (the bad-file message and the close
// request; nothing changes). The level form also prepares the cave's units.
int load_submap_state(const char* name, std::uint8_t level_form);
// Whether the file can be opened and has the form's size, without reading it.
bool submap_file_usable(const char* name, std::uint8_t level_form);
// The image save_submap_state writes, and the reading of one.
std::vector<std::uint8_t> encode_submap_state(std::uint8_t level_form);
bool decode_submap_state(const std::vector<std::uint8_t>& image, std::uint8_t level_form);
