// The group table: volume, pan and mute for every voice of a group key.
// Changes take the lock: the timer thread's play requests read the table.
#include "sound/sound_internal.h"

// Slot 0 stays unused, because find_sound_group returns 0 for "no such group".
std::array<sound_group, SOUND_GROUP_SLOTS> sound_groups{};

int find_sound_group(std::int32_t key) {
  if (key == 0) return 0;
  for (int i = 1; i < SOUND_GROUP_SLOTS; ++i)
    if (sound_groups[std::size_t(i)].in_use != 0 && sound_groups[std::size_t(i)].key == key) return i;
  return 0;
}

// A key already defined keeps its slot and is overwritten; a new one takes the highest free slot.
// Returns 0 when the table is full.
std::int32_t define_sound_group(const sound_group& group) {
  sound_guard guard(sound_lock);
  int slot = find_sound_group(group.key);
  for (int i = SOUND_GROUP_SLOTS - 1; slot == 0 && i >= 1; --i)
    if (sound_groups[std::size_t(i)].in_use == 0) slot = i;
  if (slot == 0) return 0;
  sound_group& g = sound_groups[std::size_t(slot)];
  g = group;
  g.in_use = 1;
  return group.key;
}

void define_system_groups() {
  static constexpr std::array<sound_group, 5> system_groups{{
      {MUSIC_KEY, -100, 0, 1, 0},
      {SQUAD_GROUP, 0, -10000, 1, 0},
      {0x7FFFFFF2, 0, 10000, 1, 0},
      {0x7FFFFFF3, -100, -10000, 1, 0},
      {0x7FFFFFF4, -100, 10000, 1, 0},
  }};
  for (const sound_group& g : system_groups) define_sound_group(g);
}

namespace {

// Reads the group, lets `change` alter the copy and stores it again.
template <typename Change>
int change_group(std::int32_t key, Change change) {
  sound_guard guard(sound_lock);
  const int slot = find_sound_group(key);
  if (slot == 0) return 0;
  sound_group g = sound_groups[std::size_t(slot)];
  change(g);
  // Storing goes by the key in the copy, not by the slot it was read from. A change of key
  // therefore leaves the old group as it was and defines a second one, which is how
  // copy_sound_group works.
  return define_sound_group(g) != 0 ? 1 : 0;
}

}  // namespace

// Only the table changes: create_voice reads it for new voices, and those already playing keep
// their volume.
int set_group_volume(std::int32_t key, std::int32_t volume) {
  return change_group(key, [volume](sound_group& g) { g.volume = volume > 0 ? 0 : volume; });
}

int set_group_pan(std::int32_t key, std::int32_t pan) {
  return change_group(key, [pan](sound_group& g) { g.pan = clamp_pan(pan); });
}

int copy_sound_group(std::int32_t new_key, std::int32_t old_key) {
  return change_group(old_key, [new_key](sound_group& g) {
    g.key = new_key;
    g.muted = 0;
  });
}

// The stored volume is left alone, so unmuting brings it back. The mark acts on later play
// requests, whose volume play_locked replaces with SOUND_STOP.
int mute_sound_group(std::int32_t key) {
  return change_group(key, [](sound_group& g) { g.muted = 1; });
}

int unmute_sound_group(std::int32_t key) {
  return change_group(key, [](sound_group& g) { g.muted = 0; });
}

int sound_group_muted(std::int32_t key) {
  sound_guard guard(sound_lock);
  const int slot = find_sound_group(key);
  return slot != 0 && sound_groups[std::size_t(slot)].muted != 0 ? 1 : 0;
}
