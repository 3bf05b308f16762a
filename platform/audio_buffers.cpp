// Sound buffers: creation in checked formats and sizes, locking through a
// staging copy, play, stop, status, play cursor, volume, pan and frequency.
#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "platform/audio_internal.h"
#include "platform/faults.h"
#include "platform/unread_marks.h"

namespace plat {
namespace audio {

// Keeps the table of sound buffers that the mixer reads, and the calls by which a program fills
// and controls them. Every public call here holds g_mutex while it uses the table and looks the
// buffer up by id; an unknown id makes it fail. Calls that change what is heard, or report it,
// first run catch_up_locked, so that elapsed headless time is mixed with the old state. Sound data
// goes in by audio_lock, a write to the staging copy, then audio_unlock.
std::mutex g_mutex;
std::map<AudioBuffer, Buffer> g_buffers;

namespace {

// Ids start at 1 because audio_create_buffer returns 0 for failure.
AudioBuffer g_next_id = 1;

Buffer* find_locked(AudioBuffer id) {
  auto it = g_buffers.find(id);
  return it == g_buffers.end() ? nullptr : &it->second;
}

bool format_ok(const WaveFormat& f) {
  return f.format_tag == 1 && (f.channels == 1 || f.channels == 2) &&
         (f.bits_per_sample == 8 || f.bits_per_sample == 16) && f.samples_per_sec >= AUDIO_MIN_RATE &&
         f.samples_per_sec <= AUDIO_MAX_RATE;
}

// The bytes of a buffer let go of serve the next buffer made that fits in
// them: a movie's sound buffer (some hundred kilobytes) was made afresh for
// every movie. One block is kept, marked unread: the largest let go of
// (up to kSpareMax bytes) since a buffer last took the kept one. A buffer
// made on it marks the part past its size.
std::vector<std::uint8_t> g_spare;
constexpr std::size_t kSpareMax = std::size_t(1) << 20;

// Leaves b.bytes empty when the block is taken, so the caller must drop the buffer right after.
// With 300 KB kept, a 200 KB block is left to be freed with its buffer, and a 400 KB one replaces
// the kept block.
void keep_spare_locked(Buffer& b) {
  if (b.bytes.capacity() > kSpareMax || b.bytes.capacity() <= g_spare.capacity()) return;
  g_spare = std::exchange(b.bytes, {});
  mark_unread(g_spare.data(), g_spare.capacity());
}

}  // namespace

void release_all_locked() {
  for (auto& [id, b] : g_buffers) keep_spare_locked(b);
  g_buffers.clear();
}

}  // namespace audio

using namespace audio;

AudioBuffer audio_create_buffer(const WaveFormat& format, std::uint32_t bytes) {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (!device_open_locked() || fault_hit(Fault::audio_create_buffer)) return 0;
  if (!format_ok(format) || bytes < AUDIO_MIN_BYTES || bytes > AUDIO_MAX_BYTES) return 0;
  Buffer b;
  b.format = format;
  // Worked out here, not taken from the caller: 2 channels of 16 bits give 4 bytes a frame. The
  // mixer steps through the bytes by this value.
  b.format.block_align = std::uint16_t(format.channels * format.bits_per_sample / 8);
  b.format.avg_bytes_per_sec = format.samples_per_sec * b.format.block_align;
  // Rounds down: 4098 bytes at 4 a frame are 1024 frames, and the last 2 bytes are never played.
  b.frames = bytes / b.format.block_align;
  if (g_spare.capacity() >= bytes) {
    b.bytes = std::exchange(g_spare, {});
    // The whole block is unmarked before assign writes into it; the tail is marked again below,
    // once the size is known.
    mark_readable(b.bytes.data(), b.bytes.capacity());
  }
  try {
    // Silence is 0x80 in 8-bit sound, since the mixer subtracts 128 from each sample, and 0 in
    // 16-bit sound.
    b.bytes.assign(bytes, format.bits_per_sample == 8 ? 0x80 : 0);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  mark_unread(b.bytes.data() + b.bytes.size(), b.bytes.capacity() - b.bytes.size());
  set_gains(b);
  AudioBuffer id = g_next_id++;
  if (g_next_id == 0) g_next_id = 1;
  g_buffers.emplace(id, std::move(b));
  return id;
}

bool audio_release_buffer(AudioBuffer id) {
  std::lock_guard<std::mutex> lock(g_mutex);
  // The buffer is still in the table here, so its last frames up to now are mixed before it goes.
  catch_up_locked();
  const auto it = g_buffers.find(id);
  if (it == g_buffers.end()) return false;
  keep_spare_locked(it->second);
  g_buffers.erase(it);
  return true;
}

// Hands out a copy of the range, so the mixer goes on playing the old bytes until audio_unlock.
// One lock at a time is allowed for each buffer, and a lost one must go through audio_restore
// first.
AudioLock audio_lock(AudioBuffer id, std::uint32_t offset, std::uint32_t bytes, std::uint8_t** data) {
  std::lock_guard<std::mutex> lock(g_mutex);
  Buffer* b = find_locked(id);
  if (!b || !data || b->locked) return AudioLock::failed;
  if (fault_hit(Fault::audio_buffer_lost)) b->lost = true;
  if (b->lost) return AudioLock::lost;
  // Subtracting avoids the overflow that offset + bytes could have. In a buffer of 1000 bytes,
  // offset 900 takes up to 100 bytes; 101 fails.
  if (offset > b->bytes.size() || bytes > b->bytes.size() - offset) return AudioLock::failed;
  catch_up_locked();
  b->staging.assign(b->bytes.begin() + offset, b->bytes.begin() + offset + bytes);
  b->locked = true;
  b->lock_offset = offset;
  *data = b->staging.data();
  return AudioLock::ok;
}

bool audio_unlock(AudioBuffer id, const std::uint8_t* data) {
  std::lock_guard<std::mutex> lock(g_mutex);
  Buffer* b = find_locked(id);
  // Only the pointer that audio_lock gave out is accepted; otherwise the lock stays in force.
  if (!b || !b->locked || data != b->staging.data()) return false;
  // Time already passed must be mixed from the old bytes, before the copy overwrites them.
  catch_up_locked();
  std::copy(b->staging.begin(), b->staging.end(), b->bytes.begin() + b->lock_offset);
  b->locked = false;
  b->staging.clear();
  return true;
}

bool audio_restore(AudioBuffer id) {
  std::lock_guard<std::mutex> lock(g_mutex);
  Buffer* b = find_locked(id);
  if (!b) return false;
  b->lost = false;
  return true;
}

// Does not rewind: a stopped buffer goes on from its kept position, while one that played to its
// end starts at 0, where the mixer put it.
bool audio_play(AudioBuffer id, bool loop) {
  std::lock_guard<std::mutex> lock(g_mutex);
  Buffer* b = find_locked(id);
  if (!b || b->lost || fault_hit(Fault::audio_play)) return false;
  catch_up_locked();
  b->playing = true;
  b->looping = loop;
  return true;
}

bool audio_stop(AudioBuffer id) {
  std::lock_guard<std::mutex> lock(g_mutex);
  Buffer* b = find_locked(id);
  if (!b) return false;
  catch_up_locked();
  b->playing = false;
  return true;
}

bool audio_status(AudioBuffer id, std::uint32_t* status) {
  std::lock_guard<std::mutex> lock(g_mutex);
  Buffer* b = find_locked(id);
  if (!b || !status) return false;
  // This may carry a buffer that does not loop past its end, which clears playing before the
  // status is read.
  catch_up_locked();
  *status = (b->playing ? AUDIO_PLAYING : 0u) | (b->playing && b->looping ? AUDIO_LOOPING : 0u) |
            (b->lost ? AUDIO_LOST : 0u);
  return true;
}

// Gives the cursor in bytes, at the start of a frame: the upper 32 bits of the position are whole
// frames, so 100.5 frames at 4 bytes each give 400.
bool audio_position(AudioBuffer id, std::uint32_t* play_cursor) {
  std::lock_guard<std::mutex> lock(g_mutex);
  Buffer* b = find_locked(id);
  if (!b || !play_cursor) return false;
  catch_up_locked();
  *play_cursor = std::uint32_t(b->position >> 32) * b->format.block_align;
  return true;
}

bool audio_set_volume(AudioBuffer id, std::int32_t volume) {
  if (volume < -10000 || volume > 0) return false;
  std::lock_guard<std::mutex> lock(g_mutex);
  Buffer* b = find_locked(id);
  if (!b) return false;
  catch_up_locked();
  b->volume = volume;
  set_gains(*b);
  return true;
}

// A positive pan lowers the left channel and a negative one the right, in hundredths of a decibel
// on top of the volume. At volume 0, pan 2000 gives a left gain of 0.1 and leaves the right at 1.
bool audio_set_pan(AudioBuffer id, std::int32_t pan) {
  if (pan < -10000 || pan > 10000) return false;
  std::lock_guard<std::mutex> lock(g_mutex);
  Buffer* b = find_locked(id);
  if (!b) return false;
  catch_up_locked();
  b->pan = pan;
  set_gains(*b);
  return true;
}

// 0 goes back to the format's own rate. The position is kept, so only the speed from now on
// changes.
bool audio_set_frequency(AudioBuffer id, std::uint32_t hz) {
  if (hz != 0 && (hz < AUDIO_MIN_RATE || hz > AUDIO_MAX_RATE)) return false;
  std::lock_guard<std::mutex> lock(g_mutex);
  Buffer* b = find_locked(id);
  if (!b) return false;
  catch_up_locked();
  b->frequency = hz;
  return true;
}

}  // namespace plat
