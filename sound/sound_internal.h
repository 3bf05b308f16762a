// What the sound engine's files share and the game does not call.
#pragma once
#include <cstdint>
#include <mutex>

#include "sound/sound_engine.h"

using sound_guard = std::lock_guard<std::recursive_mutex>;

extern std::uint8_t sound_device_ready;   // the device is open
extern std::uint8_t sound_shutting_down;  // no timer starts while set

inline std::int32_t clamp_pan(std::int32_t pan) { return pan < -10000 ? -10000 : pan > 10000 ? 10000 : pan; }

// ---- voice table (sound_voices.cpp), sound_lock held ----
bool valid_voice_slot(int slot);
int voice_in_use(int slot);                     // a buffer and a state other than free
int voice_playing(int slot);                    // in use and its buffer plays
int first_group_voice(std::int32_t group_key);  // lowest slot in use, 0 when none
int first_key_voice(std::int32_t key);
int preloaded_voice_of_key(std::int32_t key);
int lowest_free_voice();
void clear_voice(sound_voice& v);  // back to a free record, dropping its chains

// ---- groups (sound_groups.cpp), sound_lock held ----
int find_sound_group(std::int32_t key);  // slot of a defined group, 0 when none
void define_system_groups();

// ---- voices (sound_play.cpp) ----
int create_voice(const char* file, int slot, std::int32_t key, std::int32_t group_key, std::uint32_t flags,
                 sound_request* chain);
void release_preloaded_voices();

// ---- fades (sound_fades.cpp) ----
void ensure_fade_timer();

// ---- callbacks (sound_requests.cpp) ----
// Runs cb(slot) later on the GUI thread, outside the lock.
void queue_sound_callback(sound_callback cb, std::int32_t slot);
void drop_sound_callbacks();
