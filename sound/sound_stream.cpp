// Filling voice buffers from wave files, and the streaming pass: a streamed
// voice plays a six-second buffer in a loop, and each half the play cursor
// leaves is refilled with the next three seconds of its file, of the files
// chained after it, or of its file again when it loops.
#include <algorithm>
#include <cstring>

#include "sound/sound_internal.h"
#include "sound/wave_reader.h"

namespace {

// Reads up to `amount` data bytes of the voice's file into `target`;
// a short or failed read ends the file's data.
std::uint32_t read_data(sound_voice& v, std::uint8_t* target, std::uint32_t amount) {
  const std::uint32_t want = std::min(amount, v.bytes_left);
  std::uint32_t done = 0;
  if (want > 0 && (v.file == nullptr || !plat::file_read(v.file, target, want, &done))) done = 0;
  if (done < want) v.bytes_left = 0;
  else v.bytes_left -= done;
  v.bytes_streamed += done;
  return done;
}

// Opens the file of a chained request and reads its header: 1 when it has data.
bool open_chained(sound_voice& v, const sound_request& r) {
  plat::Hfile f = open_wave_file(r.file.data());
  if (f == nullptr) return false;
  plat::WaveFormat format;
  std::uint32_t length = 0;
  if (read_wave_header(f, &format, &length) == 0) {
    plat::file_close(f);
    return false;
  }
  v.file = f;
  v.data_length = length;
  v.bytes_left = length;
  return length > 0;
}

// Continues the voice with the files of its chain (kind 0x1 requests) while
// its current file is used up and room is left.
void continue_chain(int slot, std::uint8_t* target, std::uint32_t remaining) {
  sound_voice& v = sound_voices[std::size_t(slot)];
  int idle = 0;  // requests in a row that gave no data
  while (v.bytes_left == 0 && v.chain != nullptr && (v.chain->kind & REQUEST_PLAY) != 0) {
    if (v.file != nullptr) plat::file_close(v.file);
    v.file = nullptr;
    // A request of a key that plays is skipped; this voice counts, also
    // during its first fill, before it starts.
    while (v.chain != nullptr && (v.chain->kind & REQUEST_SKIP_PLAYING) != 0 && v.chain->key != 0 &&
           (v.chain->key == v.key || sound_key_playing(v.chain->key) != 0)) {
      sound_request* dropped = v.chain;
      v.chain = dropped->next;
      dropped->next = nullptr;
      free_request_chain(dropped);
    }
    if (v.chain == nullptr) break;
    sound_request* r = v.chain;
    v.chain = r->next;
    r->next = nullptr;
    if (open_chained(v, *r)) {
      const std::uint32_t n = read_data(v, target, remaining);
      target += n;
      remaining -= n;
      idle = 0;
    } else {
      ++idle;
    }
    if (v.loop != 0) {
      // A looping chain repeats: the request goes to its end.
      sound_request** tail = &v.chain;
      while (*tail != nullptr) tail = &(*tail)->next;
      *tail = r;
    } else {
      free_request_chain(r);
      if (v.chain == nullptr) v.data_ended = 1;
    }
    if (v.loop != 0) {
      // A whole round of a looping chain without a byte: nothing more will come.
      int length = 0;
      for (const sound_request* c = v.chain; c != nullptr; c = c->next) ++length;
      if (idle > length) {
        v.data_ended = 1;
        break;
      }
    }
  }
  // Used up, with nothing left to continue with (a callback may remain).
  if (v.bytes_left == 0 && (v.chain == nullptr || (v.chain->kind & REQUEST_PLAY) == 0)) v.data_ended = 1;
}

}  // namespace

int fill_voice_buffer(int slot, int first) {
  sound_guard guard(sound_lock);
  if (!valid_voice_slot(slot)) return 0;
  sound_voice& v = sound_voices[std::size_t(slot)];
  if (v.buffer == 0) return 0;
  std::uint8_t* bytes = nullptr;
  plat::AudioLock lock = plat::audio_lock(v.buffer, 0, v.buffer_size, &bytes);
  if (lock == plat::AudioLock::lost) {
    plat::audio_restore(v.buffer);
    lock = plat::audio_lock(v.buffer, 0, v.buffer_size, &bytes);
  }
  if (lock != plat::AudioLock::ok) return 0;

  if (const int pre = preloaded_voice_of_key(v.key); pre != 0 && pre != slot) {
    if (first == 0) {
      plat::audio_unlock(v.buffer, bytes);
      return 0;
    }
    const sound_voice& p = sound_voices[std::size_t(pre)];
    std::uint8_t* source = nullptr;
    if (plat::audio_lock(p.buffer, 0, p.buffer_size, &source) == plat::AudioLock::ok) {
      std::memcpy(bytes, source, std::min(v.buffer_size, p.buffer_size));
      plat::audio_unlock(p.buffer, source);
    }
    v.bytes_played = 0;
    v.bytes_streamed = 0;
    return plat::audio_unlock(v.buffer, bytes) ? 1 : 0;
  }

  std::uint32_t amount = 0;
  std::uint8_t* target = bytes;
  if (first != 0) {
    if (v.state != VOICE_SILENT && v.file != nullptr) {
      std::uint32_t length = 0;
      if (read_wave_header(v.file, nullptr, &length) == 0) length = 0;
      v.data_length = length;
      v.bytes_left = length;
    }
    amount = v.buffer_size;
    v.bytes_played = 0;
    v.bytes_streamed = 0;
  } else {
    const std::uint32_t half = v.buffer_size / 2;
    amount = v.next_half != 0 ? half : v.buffer_size - half;
    if (v.next_half == 0) target = bytes + half;
  }
  if (v.state == VOICE_SILENT) return plat::audio_unlock(v.buffer, bytes) ? 1 : 0;

  std::memset(target, wave_silence(v.format), amount);
  std::uint32_t n = read_data(v, target, amount);
  if (v.chain != nullptr && (v.chain->kind & REQUEST_PLAY) != 0) {
    continue_chain(slot, target + n, amount - n);
  } else if (v.chain != nullptr && (v.chain->kind & REQUEST_CALL) != 0) {
    if (v.bytes_left == 0) v.data_ended = 1;
  } else if (n < amount) {
    if (v.loop != 0) {
      // A loop reads its data again from the start until the amount is full.
      std::uint32_t length = 0;
      while (n < amount && v.file != nullptr && read_wave_header(v.file, nullptr, &length) != 0 && length > 0) {
        v.data_length = length;
        v.bytes_left = length;
        v.bytes_played = 0;
        v.bytes_streamed = 0;
        const std::uint32_t more = read_data(v, target + n, amount - n);
        if (more == 0) break;
        n += more;
      }
      if (n < amount) v.data_ended = 1;  // a file with nothing to loop
    } else {
      if (v.file != nullptr) plat::file_close(v.file);
      v.file = nullptr;
      v.data_ended = 1;
    }
  }
  return plat::audio_unlock(v.buffer, bytes) ? 1 : 0;
}

void refill_streams() {
  sound_guard guard(sound_lock);
  if (sound_device_ready == 0) return;
  for (int slot = 1; slot < SOUND_VOICE_SLOTS; ++slot) {
    sound_voice& v = sound_voices[std::size_t(slot)];
    if (v.buffer == 0) continue;
    if (v.state == VOICE_STREAMED || v.state == VOICE_SILENT) {
      std::uint32_t cursor = 0;
      if (!plat::audio_position(v.buffer, &cursor)) continue;
      const std::uint32_t half = v.buffer_size / 2;
      const bool due = (cursor >= half && v.next_half != 0) || (cursor < half && v.next_half == 0);
      if (!due) continue;
      v.bytes_played += half;
      if (v.draining != 0) {
        sound_callback callback = nullptr;
        if (v.chain != nullptr && (v.chain->kind & REQUEST_CALL) != 0) callback = v.chain->callback;
        free_voice(slot);
        queue_sound_callback(callback, slot);
        continue;
      }
      if (v.data_ended != 0) v.draining = 1;
      fill_voice_buffer(slot, 0);
      v.next_half = v.next_half != 0 ? 0 : 1;
    } else if (v.state == VOICE_WHOLE && voice_playing(slot) == 0) {
      free_voice(slot);
    }
  }
}

std::uint32_t stream_position(int slot) {
  sound_guard guard(sound_lock);
  if (!valid_voice_slot(slot)) return 0;
  const sound_voice& v = sound_voices[std::size_t(slot)];
  std::uint32_t cursor = 0;
  if (v.buffer == 0 || !plat::audio_position(v.buffer, &cursor)) return 0;
  std::int64_t position = std::int64_t(v.bytes_played) + cursor;
  if (v.next_half == 0) position -= v.buffer_size / 2;
  return position > 0 ? std::uint32_t(position) : 0;  // the counters restart when a loop wraps
}

std::uint32_t stream_position_of_key(std::int32_t key) {
  sound_guard guard(sound_lock);
  const int slot = first_key_voice(key);
  return slot != 0 ? stream_position(slot) : 0;
}
