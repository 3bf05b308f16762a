// The voice table: lookups, freeing and stopping voices, and the volume and
// pan of a voice or of every voice of a key.
#include "sound/sound_internal.h"

std::array<sound_voice, SOUND_VOICE_SLOTS> sound_voices{};
std::recursive_mutex sound_lock;

bool valid_voice_slot(int slot) { return slot >= 1 && slot < SOUND_VOICE_SLOTS; }

int voice_in_use(int slot) {
  if (!valid_voice_slot(slot)) return 0;
  const sound_voice& v = sound_voices[std::size_t(slot)];
  return v.buffer != 0 && v.state != VOICE_FREE ? 1 : 0;
}

int voice_playing(int slot) {
  if (voice_in_use(slot) == 0) return 0;
  std::uint32_t status = 0;
  return plat::audio_status(sound_voices[std::size_t(slot)].buffer, &status) && (status & plat::AUDIO_PLAYING) != 0
             ? 1
             : 0;
}

int first_group_voice(std::int32_t group_key) {
  for (int i = 1; i < SOUND_VOICE_SLOTS; ++i)
    if (voice_in_use(i) != 0 && sound_voices[std::size_t(i)].group_key == group_key) return i;
  return 0;
}

int first_key_voice(std::int32_t key) {
  for (int i = 1; i < SOUND_VOICE_SLOTS; ++i)
    if (voice_in_use(i) != 0 && sound_voices[std::size_t(i)].key == key) return i;
  return 0;
}

int preloaded_voice_of_key(std::int32_t key) {
  for (int i = 1; i < SOUND_VOICE_SLOTS; ++i) {
    const sound_voice& v = sound_voices[std::size_t(i)];
    if (v.state == VOICE_PRELOADED && v.buffer != 0 && v.key == key) return i;
  }
  return 0;
}

int lowest_free_voice() {
  for (int i = 1; i < SOUND_VOICE_SLOTS; ++i)
    if (sound_voices[std::size_t(i)].state == VOICE_FREE) return i;
  return 0;
}

void clear_voice(sound_voice& v) {
  free_request_chain(v.chain);
  free_request_chain(v.volume_fade.follow_up);
  free_request_chain(v.pan_fade.follow_up);
  free_request_chain(v.delay.chain);
  v = sound_voice{};
}

int sound_group_playing(std::int32_t group_key) {
  sound_guard guard(sound_lock);
  for (int i = 1; i < SOUND_VOICE_SLOTS; ++i)
    if (sound_voices[std::size_t(i)].group_key == group_key && voice_playing(i) != 0) return 1;
  return 0;
}

int sound_key_playing(std::int32_t key) {
  sound_guard guard(sound_lock);
  for (int i = 1; i < SOUND_VOICE_SLOTS; ++i)
    if (sound_voices[std::size_t(i)].key == key && voice_playing(i) != 0) return 1;
  return 0;
}

// A preloaded voice keeps its buffer and stays available; every other voice
// (a delayed start too) becomes free with its file, chains and fades dropped.
void free_voice(int slot) {
  sound_guard guard(sound_lock);
  if (!valid_voice_slot(slot)) return;
  sound_voice& v = sound_voices[std::size_t(slot)];
  if (v.state == VOICE_FREE) return;
  if (v.buffer != 0) plat::audio_stop(v.buffer);
  if (v.file != nullptr) plat::file_close(v.file);
  v.file = nullptr;
  if (v.state == VOICE_PRELOADED) {
    free_request_chain(v.chain);
    v.chain = nullptr;
    free_request_chain(v.volume_fade.follow_up);
    free_request_chain(v.pan_fade.follow_up);
    v.volume_fade = sound_fade{};
    v.pan_fade = sound_fade{};
    return;
  }
  if (v.buffer != 0) plat::audio_release_buffer(v.buffer);
  clear_voice(v);
}

void stop_voice(int slot) { free_voice(slot); }

namespace {

template <typename Match>
void free_matching(Match match) {
  sound_guard guard(sound_lock);
  for (int i = 1; i < SOUND_VOICE_SLOTS; ++i)
    if (sound_voices[std::size_t(i)].buffer != 0 && match(sound_voices[std::size_t(i)])) free_voice(i);
}

}  // namespace

void stop_sound_key(std::int32_t key) {
  free_matching([key](const sound_voice& v) { return v.key == key; });
}

void stop_sound_group(std::int32_t group_key) {
  free_matching([group_key](const sound_voice& v) { return v.group_key == group_key; });
}

void free_voice_by_key(std::int32_t key) { stop_sound_key(key); }

void stop_all_voices() {
  free_matching([](const sound_voice&) { return true; });
}

void free_all_voices() {
  sound_guard guard(sound_lock);
  for (int i = 1; i < SOUND_VOICE_SLOTS; ++i) free_voice(i);
}

void move_group_voices(std::int32_t group_key, std::int32_t new_group_key) {
  sound_guard guard(sound_lock);
  for (int i = 1; i < SOUND_VOICE_SLOTS; ++i) {
    sound_voice& v = sound_voices[std::size_t(i)];
    if (v.buffer != 0 && v.group_key == group_key && v.state != VOICE_WHOLE) v.group_key = new_group_key;
  }
}

int set_voice_volume(int slot, std::int32_t volume) {
  sound_guard guard(sound_lock);
  if (voice_in_use(slot) == 0) return 0;
  sound_voice& v = sound_voices[std::size_t(slot)];
  v.volume = volume > 0 ? 0 : volume;
  if (v.volume <= SOUND_STOP) {
    free_voice(slot);
    return 1;
  }
  plat::audio_set_volume(v.buffer, v.volume);
  return 1;
}

int set_voice_pan(int slot, std::int32_t pan) {
  sound_guard guard(sound_lock);
  if (voice_in_use(slot) == 0) return 0;
  sound_voice& v = sound_voices[std::size_t(slot)];
  v.pan = clamp_pan(pan);
  plat::audio_set_pan(v.buffer, v.pan);
  return 1;
}

int set_key_volume(std::int32_t key, std::int32_t volume) {
  sound_guard guard(sound_lock);
  int done = 0;
  for (int i = 1; i < SOUND_VOICE_SLOTS; ++i)
    if (sound_voices[std::size_t(i)].buffer != 0 && sound_voices[std::size_t(i)].key == key)
      done |= set_voice_volume(i, volume);
  return done;
}

int set_key_pan(std::int32_t key, std::int32_t pan) {
  sound_guard guard(sound_lock);
  int done = 0;
  for (int i = 1; i < SOUND_VOICE_SLOTS; ++i)
    if (sound_voices[std::size_t(i)].buffer != 0 && sound_voices[std::size_t(i)].key == key)
      done |= set_voice_pan(i, pan);
  return done;
}

int get_key_volume(std::int32_t key, std::int32_t* volume) {
  sound_guard guard(sound_lock);
  const int slot = first_key_voice(key);
  if (slot == 0 || volume == nullptr) return 0;
  *volume = sound_voices[std::size_t(slot)].volume;
  return 1;
}

int get_key_pan(std::int32_t key, std::int32_t* pan) {
  sound_guard guard(sound_lock);
  const int slot = first_key_voice(key);
  if (slot == 0 || pan == nullptr) return 0;
  *pan = sound_voices[std::size_t(slot)].pan;
  return 1;
}
