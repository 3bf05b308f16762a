/*
 * Keeps the unit, boat and cannon sprites in global memory blocks and publishes spans over them
 * for drawing. allocate_unit_sprites frees the old blocks, decides what is needed, allocates and
 * ends in load_unit_sprites, which locks each block, reads its file and publishes the span.
 * unlock_unit_sprites withdraws the spans but keeps blocks and flags, so a later load can fill
 * them again; free_unit_sprites gives up both. A span is valid only while its block is locked, so
 * the two are always changed together.
 */
#include "view/unit_sprite_sets.h"

#include <string>

#include "app/data_files.h"
#include "app/error_boxes.h"
#include "app/folders.h"
#include "app/main_windows.h"
#include "movement/boats.h"
#include "platform/files.h"
#include "platform/global_memory.h"
#include "platform/messages.h"
#include "resources/string_table.h"
#include "ui/mission_characters.h"
#include "world/level_state.h"
#include "world/unit_table.h"

std::array<std::span<std::uint8_t>, unit_type_count> unit_sprite_sets{};
std::span<std::uint8_t> canoe_sprites;
std::span<std::uint8_t> indian_canoe_sprites;
std::span<std::uint8_t> vasker_canoe_sprites;
std::span<std::uint8_t> cannon_fire_sprites;
// A plain array rather than a block, so it stays readable while the other sets are unlocked.
std::array<std::uint8_t, unit_frame_bytes> chest_sprite{};
std::array<std::uint8_t, unit_type_count> unit_set_needed{};
std::array<plat::Hglobal, unit_type_count> unit_set_blocks{};
plat::Hglobal canoe_block = nullptr, indian_canoe_block = nullptr, vasker_canoe_block = nullptr,
              cannon_fire_block = nullptr;
std::uint8_t canoes_needed = 0;
std::uint8_t cannon_fire_needed = 0;
std::uint8_t sprite_sets_unloaded = 1;

namespace {

// With the frame sizes given in the header, 160000 bytes are 16 frames of 100 x 100, 19600 are 16
// of 35 x 35, and 225000 are 40 of 75 x 75.
constexpr std::uint32_t canoe_bytes = 160000;
constexpr std::uint32_t small_canoe_bytes = 19600;
constexpr std::uint32_t cannon_fire_bytes = 225000;

struct set_file {
  int string_id;  // the file name is this string-table text when it has one
  const char* name;
};

// Indexed by unit type, so the order of the entries matters and a new one must not shift the
// others.
constexpr std::array<set_file, unit_type_count> set_files = {{
    {0, ".\\men\\redcoats.vgk"},       {0, ".\\men\\reds_off.vgk"},       {0, ".\\men\\french.vgk"},
    {0, ".\\men\\fre_off.vgk"},        {3012, ".\\men\\vasker.vgk"},      {3014, ".\\men\\indian1.vgk"},
    {3015, ".\\men\\indian2.vgk"},     {3016, ".\\men\\indian3.vgk"},     {3017, ".\\men\\indian4.vgk"},
    {3033, ".\\men\\indian5.vgk"},     {3034, ".\\men\\indian6.vgk"},     {3035, ".\\men\\indian7.vgk"},
    {3036, ".\\men\\ind_wom1.vgk"},    {3037, ".\\men\\ind_wom2.vgk"},    {3038, ".\\men\\settlers.vgk"},
    {3039, ".\\men\\women1.vgk"},      {3040, ".\\men\\women2.vgk"},      {3042, ".\\men\\women3.vgk"},
    {3041, ".\\men\\settler2.vgk"},    {3043, ".\\men\\bear.vgk"},        {0, ".\\16bitvgk\\beaver.vgk"},
    {3045, ".\\men\\deer.vgk"},        {3046, ".\\men\\eagle.vgk"},       {3047, ".\\men\\racoon.vgk"},
    {0, ".\\men\\redcoat2.vgk"},       {0, ".\\men\\french2.vgk"},        {3048, ".\\men\\clergy.vgk"},
    {3051, ".\\men\\ladies4.vgk"},     {3052, ".\\men\\taverner.vgk"},    {3053, ".\\men\\farmer.vgk"},
    {3054, ".\\men\\bvasker.vgk"},     {0, ".\\men\\zombie.vgk"},         {0, ".\\men\\werewolf.vgk"},
    {0, ".\\men\\trader.vgk"},         {0, ".\\men\\rats.vgk"},           {0, ".\\men\\bat.vgk"},
    {0, ".\\16bitvgk\\aligator.vgk"},  {0, ".\\men\\snakemov.vgk"},       {0, ".\\men\\wolf.vgk"},
    {0, ".\\men\\subs\\redprivt.vgk"}, {0, ".\\men\\subs\\redsharp.vgk"}, {0, ".\\men\\subs\\frenpriv.vgk"},
    {0, ".\\men\\subs\\fresharp.vgk"}, {0, ".\\men\\subs\\trader1.vgk"},  {0, ".\\men\\subs\\militia2.vgk"},
    {0, ".\\men\\subs\\villager.vgk"}, {0, ".\\men\\subs\\ind_med.vgk"},  {0, ".\\men\\subs\\indinew2.vgk"},
    {0, ".\\men\\subs\\indi_axe.vgk"}, {0, ".\\men\\subs\\indchief.vgk"}, {0, ".\\men\\subs\\ind_wom5.vgk"},
    {0, ".\\men\\subs\\bvasker3.vgk"}, {0, ".\\men\\subs\\vasker3.vgk"},  {0, ".\\vgk\\cannon.vgk"},
}};

// The fallback name is used when the id is 0 and also when the string is absent or empty. The
// pointer belongs to the string table or is a literal; callers do not free it.
const char* named(int string_id, const char* name) {
  if (string_id == 0) return name;
  const char* s = res::find_string(string_id);
  return s != nullptr && s[0] != 0 ? s : name;
}

// load_unit_sprites locks a block again on each call without unlocking it first, so one unlock may
// not be enough. The loop ends when the unlock no longer reports a remaining lock, or after 65536
// calls.
void unlock_fully(plat::Hglobal h) {
  // Bounded: each activation adds one lock.
  for (int guard = 0; guard < 1 << 16 && plat::global_unlock(h) > 0; ++guard) {
  }
}

// A zero-filled moveable block; a failure is reported and the set stays null.
plat::Hglobal allocate_block(std::uint32_t bytes, const char* caption) {
  plat::Hglobal h = plat::global_alloc(bytes);
  if (h == nullptr) message_box_call(main_view_window, "0", caption, plat::MB_OK);
  return h;
}

// Returns a copy, empty when the string is absent, so the caption handed to a message box is never
// null.
std::string gma_caption() {
  const char* s = res::find_string(20022);
  return s != nullptr ? s : "";
}

// Locks a block and reads its file into it; the published span, empty when
// the block is missing or cannot be locked.
std::span<std::uint8_t> lock_and_read(plat::Hglobal h, const char* file, std::uint32_t bytes) {
  if (h == nullptr) return {};
  auto* p = static_cast<std::uint8_t*>(plat::global_lock(h));
  if (p == nullptr) return {};
  const std::uint32_t size = plat::global_size(h);
  // The system may make a block larger than was asked for, so the smaller figure keeps the span to
  // the set's own size and the read inside the block.
  const std::uint32_t n = size < bytes ? size : bytes;
  read_data_file(file, p, n);
  return {p, n};
}

// Clears the handle and the span along with the block, so neither can be used afterwards and a
// second call does nothing.
void free_block(plat::Hglobal& h, std::span<std::uint8_t>& published) {
  if (h != nullptr) {
    unlock_fully(h);
    plat::global_free(h);
  }
  h = nullptr;
  published = {};
}

}  // namespace

int is_armed_soldier_type(int type) {
  switch (type) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 24:
    case 25:
    case 39:
    case 40:
    case 41:
    case 42: return 1;
    default: return 0;
  }
}

// Each size is a whole number of 625-byte frames: 60625 is 97, 50625 is 81, 30000 is 48. A type
// out of range gives 0.
std::uint32_t unit_set_bytes(int type) {
  if (type < 0 || type >= unit_type_count) return 0;
  if (is_armed_soldier_type(type)) return 60625;
  switch (type) {
    case 19:
    case 37: return 30625;
    case 20:
    case 23:
    case 34:
    case 35:
    case 36: return 15625;
    case 21: return 30000;
    case 22: return 75625;
    case 38: return 113125;
    case 53: return 15000;
    default: return 50625;
  }
}

// Names are relative to the game folder, which load_unit_sprites makes current before reading. A
// type out of range gives null.
const char* unit_set_file(int type) {
  if (type < 0 || type >= unit_type_count) return nullptr;
#if KSN_PALETTE8
  // In the 8-bit palette build these two types are answered before the table, whose entries for
  // them name files in another folder.
  if (type == 20) return terrain_variant == 2 ? ".\\men\\beavern.vgk" : named(3044, ".\\men\\beaver.vgk");
  if (type == 36) return ".\\men\\aligator.vgk";
#endif
  const set_file& f = set_files[std::size_t(type)];
  return named(f.string_id, f.name);
}

std::span<const std::uint8_t> sprite_set_of_code(int code) {
  // 54 equals unit_type_count and 55 and 56 lie beyond it, so all three must be dealt with before
  // the range test, which would turn them away.
  if (code == 54) return chest_sprite;
  if (code == 55) code = 28;
  if (code == 56) code = 18;
  if (code < 0 || code >= unit_type_count) return {};
  return unit_sprite_sets[std::size_t(code)];
}

int allocate_unit_sprites() {
  canoes_needed = 0;
  cannon_fire_needed = 0;
  kind_from_generic_name();
  // Has to come before the new handles are stored, and before the fill below, because it clears
  // the needed flag of every type that had a block.
  free_unit_sprites();      // the flags are worked out again below
  unit_set_needed.fill(1);  // every type, whatever units the level holds
  const int units = unit_count < unit_slots ? unit_count : unit_slots;
  for (int s = 0; s < units; ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    // One matching unit is enough, and the fire sprites are then allocated for the whole level.
    if (u.status == 0 && u.side == 53) cannon_fire_needed = 1;
  }
  for (const boat_record& b : boat_records)
    if (b.disabled == 0) canoes_needed = 1;
  // Held in a local so that the pointers taken from it stay good through all the allocations
  // below.
  const std::string caption = gma_caption();
  if (canoes_needed) {
    canoe_block = allocate_block(canoe_bytes, caption.c_str());
    indian_canoe_block = allocate_block(small_canoe_bytes, caption.c_str());
    vasker_canoe_block = allocate_block(small_canoe_bytes, caption.c_str());
  }
  if (cannon_fire_needed) cannon_fire_block = allocate_block(cannon_fire_bytes, caption.c_str());
  for (int t = 0; t < unit_type_count; ++t) {
    if (!unit_set_needed[std::size_t(t)]) continue;
    unit_set_blocks[std::size_t(t)] = allocate_block(unit_set_bytes(t), t == 53 ? "" : caption.c_str());
  }
  // The result is 1 even when an allocation failed; that set simply stays empty. While
  // sprite_sets_unloaded is set, the blocks are allocated but not yet read.
  return load_unit_sprites();
}

// May be called again with blocks already locked: each call adds a lock, which unlock_fully later
// undoes, and reads the files afresh.
int load_unit_sprites() {
  if (sprite_sets_unloaded) return 1;
  if (!game_folder.empty()) plat::set_current_folder(game_folder);
  if (canoes_needed) {
    canoe_sprites = lock_and_read(canoe_block, named(5013, ".\\vgk\\canoe.vgk"), canoe_bytes);
    indian_canoe_sprites = lock_and_read(indian_canoe_block, ".\\men\\indcanoe.vgk", small_canoe_bytes);
    vasker_canoe_sprites = lock_and_read(vasker_canoe_block, ".\\men\\vascanoe.vgk", small_canoe_bytes);
  }
  if (cannon_fire_needed)
    cannon_fire_sprites = lock_and_read(cannon_fire_block, ".\\vgk\\canfire.vgk", cannon_fire_bytes);
  for (int t = 0; t < unit_type_count; ++t) {
    if (!unit_set_needed[std::size_t(t)]) continue;
    plat::Hglobal h = unit_set_blocks[std::size_t(t)];
    // Needed but never allocated: an empty span is published so that nothing is drawn from the
    // set.
    if (h == nullptr) {
      unit_sprite_sets[std::size_t(t)] = {};
      continue;
    }
    auto* p = static_cast<std::uint8_t*>(plat::global_lock(h));
    const std::uint32_t size = plat::global_size(h);
    // Only set 0 is reported as too small. For the others the size is just limited below.
    if (t == 0 && size < unit_set_bytes(0)) error_box("Global Lock problem.");
    if (p == nullptr) {
      unit_sprite_sets[std::size_t(t)] = {};
      continue;
    }
    const std::uint32_t n = size < unit_set_bytes(t) ? size : unit_set_bytes(t);
    unit_sprite_sets[std::size_t(t)] = {p, n};
    read_data_file(unit_set_file(t), p, n);
  }
  // Read on every load, whatever the needed flags say.
  read_data_file(".\\vgk\\chest.vgk", chest_sprite.data(), unit_frame_bytes);
  return 1;
}

// The blocks are moveable, so once unlocked their addresses may change; every span is emptied here
// for that reason. Handles and needed flags stay as they are for the next load.
void unlock_unit_sprites() {
  for (plat::Hglobal h : {canoe_block, indian_canoe_block, vasker_canoe_block, cannon_fire_block})
    if (h != nullptr) unlock_fully(h);
  canoe_sprites = indian_canoe_sprites = vasker_canoe_sprites = cannon_fire_sprites = {};
  for (int t = 0; t < unit_type_count; ++t) {
    if (unit_set_blocks[std::size_t(t)] == nullptr) continue;
    unlock_fully(unit_set_blocks[std::size_t(t)]);
    unit_sprite_sets[std::size_t(t)] = {};
  }
}

// Every existing block is freed, whatever the flags say: the next level's
// allocation clears the flags before it frees, and a block kept then would
// be lost when its handle is overwritten.
void free_unit_sprites() {
  canoes_needed = 0;
  cannon_fire_needed = 0;
  free_block(canoe_block, canoe_sprites);
  free_block(indian_canoe_block, indian_canoe_sprites);
  free_block(vasker_canoe_block, vasker_canoe_sprites);
  free_block(cannon_fire_block, cannon_fire_sprites);
  for (int t = 0; t < unit_type_count; ++t) {
    // A type without a block keeps its needed flag; load_unit_sprites then finds the null handle
    // and publishes an empty span.
    if (unit_set_blocks[std::size_t(t)] == nullptr) continue;
    unit_set_needed[std::size_t(t)] = 0;
    free_block(unit_set_blocks[std::size_t(t)], unit_sprite_sets[std::size_t(t)]);
  }
}
