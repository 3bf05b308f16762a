// Play requests: the voice a request takes (a new one, or the one of its key
// that still plays), what it does to its group first, and the creation of a
// voice from a wave file, a preloaded copy or nothing (a silent voice).
#include <cstring>

#include "sound/sound_internal.h"
#include "sound/wave_reader.h"

namespace {

constexpr std::int32_t DEFAULT_FADE_MS = 2000;

// The has_ flags are needed because 0 is a valid volume and pan and can't stand for "not given". A
// frequency of 0 leaves the buffer's own rate.
struct play_options {
  bool has_volume = false;
  std::int32_t volume = 0;
  bool has_pan = false;
  std::int32_t pan = 0;
  std::int32_t fade_ms = DEFAULT_FADE_MS;
  sound_request* chain = nullptr;  // the voice's chain, ours to keep or free
  std::uint32_t frequency = 0;
};

// Unknown tags are skipped; the list ends at its end or at tag 0.
void read_tags(std::span<const sound_tag> tags, play_options* o) {
  for (const sound_tag& t : tags) {
    if (t.tag == TAG_END) break;
    switch (t.tag) {
      case TAG_VOLUME:
        o->has_volume = true;
        o->volume = t.value > 0 ? 0 : t.value;
        break;
      case TAG_PAN:
        o->has_pan = true;
        o->pan = clamp_pan(t.value);
        break;
      case TAG_CHAIN_COPY:
        free_request_chain(o->chain);
        o->chain = copy_request_chain(t.chain);
        break;
      // Ownership passes to the engine here, while TAG_CHAIN_COPY leaves the caller its chain.
      // With several chain tags the last one wins and the earlier chain is freed.
      case TAG_CHAIN_TAKE:
        free_request_chain(o->chain);
        o->chain = t.chain;
        break;
      case TAG_FADE_MS: o->fade_ms = t.value < 0 ? 0 : t.value; break;
      case TAG_FREQUENCY:
        // A rate the device cannot play is ignored.
        if (t.value >= std::int32_t(plat::AUDIO_MIN_RATE) && t.value <= std::int32_t(plat::AUDIO_MAX_RATE))
          o->frequency = std::uint32_t(t.value);
        break;
      default: break;
    }
  }
}

// A streamed or silent voice whose play position has passed what it streamed.
bool stream_used_up(int slot) {
  const sound_voice& v = sound_voices[std::size_t(slot)];
  if (v.state != VOICE_STREAMED && v.state != VOICE_SILENT) return false;
  // A silent voice streams no bytes, so any position above 0 already counts as used up.
  return stream_position(slot) > v.bytes_streamed;
}

// The result 1 means the request was dealt with, not that a voice sounds: it is also returned when
// the start waits for a fade or when a stop volume ends the voice at once. A chain still in o on
// return is freed by play_sound.
int play_locked(const char* file, std::int32_t key, std::int32_t group_key, std::uint32_t flags, play_options& o) {
  if (sound_device_ready == 0) return 0;
  if (file == nullptr || std::strlen(file) >= SOUND_NAME_SIZE) return 0;

  // The request to start once the group's voice has faded out.
  sound_request after{};
  const bool wait_for_fade = (flags & PLAY_AFTER_FADE) != 0;
  if (wait_for_fade) {
    set_request_file(&after, file);
    after.key = key;
    after.group_key = group_key;
    // Without this the follow-up would wait for a fade again instead of playing.
    after.flags = flags & ~PLAY_AFTER_FADE;
    after.kind = REQUEST_PLAY;
    after.next = o.chain;
  }

  if (const int g = find_sound_group(group_key); g != 0 && sound_groups[std::size_t(g)].muted != 0) {
    o.has_volume = true;
    o.volume = SOUND_STOP;
  }

  bool group_voice_taken = false;
  // Only the group's lowest voice is freed or faded; others of the group play on. With no voice in
  // the group there is nothing to wait for, and even a PLAY_AFTER_FADE request goes on to play
  // now.
  if (const int first = first_group_voice(group_key); first != 0) {
    if ((flags & PLAY_FREE_GROUP) != 0) {
      free_voice(first);
      group_voice_taken = true;
    } else if ((flags & (PLAY_FADE_GROUP | PLAY_CROSS_FADE | PLAY_AFTER_FADE)) != 0) {
      fade_voice_volume(first, SOUND_STOP, o.fade_ms, wait_for_fade ? &after : nullptr);
      group_voice_taken = true;
      if (wait_for_fade) return 1;  // the fade took a copy; our chain is freed by the caller
    }
  }

  int slot = 0;
  // The key's voice is looked up only if no group voice was taken above, since it could be the
  // very one that was freed or is now fading out.
  if ((flags & PLAY_NEW_VOICE) == 0 && !group_voice_taken && key != 0) {
    slot = first_key_voice(key);
    if (slot != 0 && voice_playing(slot) == 0) {
      free_voice(slot);
      slot = 0;
    }
  }

  if ((flags & PLAY_UNLESS_GROUP) != 0 && sound_group_playing(group_key) != 0) return 0;
  if ((flags & PLAY_UNLESS_KEY) != 0 && sound_key_playing(key) != 0) return 0;

  if ((flags & PLAY_LOWER_GROUP) != 0) {
    for (int i = 1; i < SOUND_VOICE_SLOTS; ++i) {
      if (voice_in_use(i) == 0 || sound_voices[std::size_t(i)].group_key != group_key) continue;
      const std::int32_t lowered = sound_voices[std::size_t(i)].volume - 100;
      if (lowered < SOUND_SILENT) free_voice(i);
      else set_voice_volume(i, lowered);
    }
  }

  if (slot != 0 && stream_used_up(slot)) {
    free_voice(slot);
    slot = 0;
  }

  if (slot == 0) {
    slot = lowest_free_voice();
    if (slot == 0) return 0;
    sound_voices[std::size_t(slot)].key = key;
    sound_request* chain = o.chain;
    o.chain = nullptr;  // create_voice owns it now, whatever its result
    if (create_voice(file, slot, key, group_key, flags, chain) == 0) return 0;
  } else if ((flags & PLAY_UNLESS_KEY_KEPT) != 0 && voice_playing(slot) != 0) {
    return 0;
  }

  sound_voice& v = sound_voices[std::size_t(slot)];
  // Tags override the group's values that create_voice put in. Without tags a kept voice goes on
  // with its present volume and pan.
  if (o.has_volume) v.volume = o.volume;
  if (o.has_pan) v.pan = o.pan;
  // The fade must get the wanted volume as its target before v.volume is overwritten with silence,
  // from which the timer then raises it. The default 2000 ms makes 40 ticks.
  if ((flags & PLAY_CROSS_FADE) != 0) {
    fade_voice_volume(slot, v.volume, o.fade_ms, nullptr);
    v.volume = SOUND_SILENT;
  }
  // Remembered because setting the volume may free the voice; the slot alone would not show
  // whether it still holds the same one.
  const plat::AudioBuffer buffer = v.buffer;
  // Streamed and silent buffers have to go round, as refill_streams renews one half while the
  // other plays and ends the voice itself. Whether the file repeats is kept apart in v.loop.
  const bool loop = (flags & PLAY_LOOP) != 0 || v.state == VOICE_STREAMED || v.state == VOICE_SILENT;
  set_voice_volume(slot, v.volume);
  if (voice_in_use(slot) == 0 || sound_voices[std::size_t(slot)].buffer != buffer) return 1;  // stopped at once
  set_voice_pan(slot, sound_voices[std::size_t(slot)].pan);
  if (o.frequency != 0) plat::audio_set_frequency(buffer, o.frequency);
  if (!plat::audio_play(buffer, loop)) {
    // A voice that cannot play would hold its slot for ever.
    free_voice(slot);
    return 0;
  }
  return 1;
}

}  // namespace

// Builds a voice without starting it and returns its slot, or 0. The chain is taken over in either
// case, so the caller must not free it after a failure.
int create_voice(const char* file, int slot, std::int32_t key, std::int32_t group_key, std::uint32_t flags,
                 sound_request* chain) {
  sound_guard guard(sound_lock);
  if (sound_device_ready == 0 || !valid_voice_slot(slot)) {
    free_request_chain(chain);
    return 0;
  }
  plat::WaveFormat format;
  std::uint32_t data_length = 0;
  plat::Hfile f = nullptr;
  // One byte per sample at 11025 samples a second, so the 11025-byte buffer chosen below lasts one
  // second.
  if ((flags & PLAY_SILENT_VOICE) != 0) {
    format.format_tag = 1;
    format.channels = 1;
    format.samples_per_sec = 11025;
    format.avg_bytes_per_sec = 11025;
    format.block_align = 1;
    format.bits_per_sample = 8;
  } else if (const int pre = preloaded_voice_of_key(key); pre != 0 && pre != slot) {
    format = sound_voices[std::size_t(pre)].format;
    data_length = sound_voices[std::size_t(pre)].data_length;
  } else {
    f = open_wave_file(file);
    if (f == nullptr || read_wave_header(f, &format, &data_length) == 0) {
      if (f != nullptr) plat::file_close(f);
      free_request_chain(chain);
      return 0;
    }
  }

  sound_voice& v = sound_voices[std::size_t(slot)];
  clear_voice(v);
  std::uint32_t size = 0;
  if ((flags & PLAY_STREAMED) != 0) {
    // Six seconds, refilled in halves of three: 22050 Hz in 16-bit stereo is 88200 bytes a second,
    // so 529200 bytes in all.
    size = format.avg_bytes_per_sec * 6;
    v.state = VOICE_STREAMED;
  } else if ((flags & PLAY_SILENT_VOICE) != 0) {
    size = 11025;
    v.state = VOICE_SILENT;
  } else {
    size = data_length;
    v.state = VOICE_WHOLE;
  }
  v.key = key;
  v.group_key = group_key;
  if (const int g = find_sound_group(group_key); g != 0) {
    v.volume = sound_groups[std::size_t(g)].volume;
    v.pan = sound_groups[std::size_t(g)].pan;
  } else {
    v.volume = UNDEFINED_GROUP_VOLUME;
    v.pan = 0;
  }
  v.format = format;
  v.file = f;
  v.data_length = data_length;
  v.bytes_left = data_length;
  v.buffer_size = size;
  v.loop = (flags & PLAY_LOOP) != 0 ? 1 : 0;
  v.chain = chain;

  v.buffer = plat::audio_create_buffer(format, size);
  if (v.buffer == 0) {
    if (v.file != nullptr) plat::file_close(v.file);
    v.file = nullptr;
    clear_voice(v);
    return 0;
  }
  fill_voice_buffer(slot, 1);
  if (v.state == VOICE_STREAMED || v.state == VOICE_SILENT) {
    // The whole buffer has just been filled, so the first half is the next to renew, once the
    // cursor has passed the middle.
    v.next_half = 1;
  } else if (v.file != nullptr) {
    plat::file_close(v.file);
    v.file = nullptr;
  }
  return slot;
}

int play_sound(const char* file, std::int32_t key, std::int32_t group_key, std::uint32_t flags,
               std::span<const sound_tag> tags) {
  sound_guard guard(sound_lock);
  play_options o;
  if ((flags & PLAY_TAGS) != 0) read_tags(tags, &o);
  const int result = play_locked(file, key, group_key, flags, o);
  free_request_chain(o.chain);  // a chain no voice took
  return result;
}

// Makes the same tests by which play_locked keeps a key's voice instead of creating a new one.
int sound_key_kept(std::int32_t key) {
  sound_guard guard(sound_lock);
  if (sound_device_ready == 0 || key == 0) return 0;
  const int slot = first_key_voice(key);
  return slot != 0 && voice_playing(slot) != 0 && !stream_used_up(slot) ? 1 : 0;
}

int preload_sound(const char* file, std::int32_t key, std::int32_t group_key) {
  sound_guard guard(sound_lock);
  if (sound_device_ready == 0 || file == nullptr || std::strlen(file) >= SOUND_NAME_SIZE) return 0;
  const int slot = lowest_free_voice();
  if (slot == 0) return 0;
  if (create_voice(file, slot, key, group_key, 0, nullptr) == 0) return 0;
  sound_voice& v = sound_voices[std::size_t(slot)];
  v.key = key;
  v.group_key = group_key;
  // Must be set before the lock is released: refill_streams frees a VOICE_WHOLE voice that does
  // not play, and this one is never started here.
  v.state = VOICE_PRELOADED;
  return slot;
}

void release_preloaded_voices() {
  sound_guard guard(sound_lock);
  for (int i = 1; i < SOUND_VOICE_SLOTS; ++i) {
    sound_voice& v = sound_voices[std::size_t(i)];
    if (v.state != VOICE_PRELOADED) continue;
    if (v.buffer != 0) plat::audio_release_buffer(v.buffer);
    clear_voice(v);
  }
}
