// A movie's sound: its own demuxer over a second handle of the file, the
// decoder's samples resampled to the device's 22050 Hz 16-bit stereo by
// libswresample, and a looping buffer of the device kept filled half a second
// ahead of its play cursor.
#include <algorithm>
#include <cstring>

#include "platform/media_internal.h"
#include "platform/window.h"

namespace plat {
namespace media {

namespace {

constexpr std::uint32_t BYTES_PER_FRAME = 4;  // 16-bit stereo
constexpr std::uint32_t BYTES_PER_SECOND = AUDIO_RATE * BYTES_PER_FRAME;
constexpr std::uint32_t RING_BYTES = 2 * BYTES_PER_SECOND;
constexpr std::uint32_t LEAD_BYTES = BYTES_PER_SECOND / 2;
// Decoded sound waiting for room is bounded: a file whose packets hold more
// loses the rest of the packet.
constexpr std::size_t MAX_PENDING_BYTES = 4 * BYTES_PER_SECOND;

bool sound_shape_ok(int channels, int rate) {
  return channels >= 1 && channels <= 8 && rate >= 4000 && rate <= 192000;
}

void end_sound(Media* m, const std::string& why) {
  m->sound.decoded_all = true;
  if (!why.empty()) m->fail(why);
}

// The resampler for the frame's shape, made anew when the shape changes
// (only then: it holds the samples it has not given yet). The shape is
// compared as the frames give it.
bool ready_resampler(Sound& s, const AVFrame* f) {
  if (s.resampler != nullptr && f->sample_rate == s.in_rate && f->format == s.in_format &&
      av_channel_layout_compare(&f->ch_layout, &s.in_layout) == 0)
    return true;
  swr_free(&s.resampler);
  av_channel_layout_uninit(&s.in_layout);
  if (av_channel_layout_copy(&s.in_layout, &f->ch_layout) < 0) return false;
  // Channels in no stated order are taken in the usual order for their count.
  AVChannelLayout in{};
  if (s.in_layout.order == AV_CHANNEL_ORDER_UNSPEC) av_channel_layout_default(&in, s.in_layout.nb_channels);
  else if (av_channel_layout_copy(&in, &s.in_layout) < 0) return false;
  AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
  const bool made = swr_alloc_set_opts2(&s.resampler, &stereo, AV_SAMPLE_FMT_S16, int(AUDIO_RATE), &in,
                                        AVSampleFormat(f->format), f->sample_rate, 0, nullptr) >= 0 &&
                    swr_init(s.resampler) >= 0;
  av_channel_layout_uninit(&in);
  if (!made) {
    swr_free(&s.resampler);
    return false;
  }
  s.in_rate = f->sample_rate;
  s.in_format = f->format;
  return true;
}

// Appends up to `frames` resampled frames of `in` (null: what the
// resampler still holds).
void resample(Sound& s, const std::uint8_t** in, int in_samples) {
  const int room = swr_get_out_samples(s.resampler, in_samples);
  if (room <= 0) return;
  std::vector<std::uint8_t> out(std::size_t(room) * BYTES_PER_FRAME);
  std::uint8_t* planes[1] = {out.data()};
  const int got = swr_convert(s.resampler, planes, room, in, in_samples);
  if (got <= 0) return;
  const std::size_t bytes = std::min(std::size_t(got) * BYTES_PER_FRAME,
                                     MAX_PENDING_BYTES - std::min(MAX_PENDING_BYTES, s.pending.size()));
  s.pending.insert(s.pending.end(), out.begin(), out.begin() + std::ptrdiff_t(bytes));
}

// Decodes one more packet of sound into `pending`.
void decode_more(Media* m) {
  Sound& s = m->sound;
  AVPacket* pkt = av_packet_alloc();
  if (pkt == nullptr) return end_sound(m, "out of memory");
  const int r = read_packet(&s.track, pkt);
  if (r <= 0) {
    av_packet_free(&pkt);
    if (s.resampler != nullptr) resample(s, nullptr, 0);
    return end_sound(m, r < 0 ? "sound read error" : "");
  }
  if ((pkt->flags & AV_PKT_FLAG_CORRUPT) != 0) {
    av_packet_free(&pkt);
    return end_sound(m, "cut sound data");
  }
  const int sent = pkt->size > 0 ? avcodec_send_packet(s.track.codec, pkt) : 0;
  av_packet_free(&pkt);
  if (sent < 0) return end_sound(m, "sound decode error");
  for (;;) {
    const int got = avcodec_receive_frame(s.track.codec, s.frame);
    if (got == AVERROR(EAGAIN)) return;
    if (got < 0) return end_sound(m, "sound decode error");
    if (!sound_shape_ok(s.frame->ch_layout.nb_channels, s.frame->sample_rate) || !ready_resampler(s, s.frame)) {
      av_frame_unref(s.frame);
      return end_sound(m, "sound of an unplayable shape");
    }
    resample(s, const_cast<const std::uint8_t**>(s.frame->extended_data), s.frame->nb_samples);
    av_frame_unref(s.frame);
  }
}

void write_ring(Sound& s, const std::uint8_t* data, std::uint32_t bytes) {
  while (bytes > 0) {
    const std::uint32_t at = std::uint32_t(s.filled % RING_BYTES);
    const std::uint32_t n = std::min(bytes, RING_BYTES - at);
    std::uint8_t* dst = nullptr;
    if (audio_lock(s.buffer, at, n, &dst) == AudioLock::ok) {
      if (data != nullptr) std::memcpy(dst, data, n);
      else std::memset(dst, 0, n);
      audio_unlock(s.buffer, dst);
    }
    s.filled += n;
    if (data != nullptr) {
      s.written = s.filled;
      data += n;
    }
    bytes -= n;
  }
}

// Where the play cursor is: the bytes it passed since the start. A pass
// later than the ring is long counts the laps the clock says it made.
void follow_cursor(Sound& s) {
  std::uint32_t cursor = 0;
  if (!audio_position(s.buffer, &cursor)) return;
  const std::uint32_t now = tick_count();
  std::uint64_t moved = (std::uint64_t(cursor) + RING_BYTES - s.last_cursor) % RING_BYTES;
  const std::uint64_t expected = std::uint64_t(now - s.last_ms) * BYTES_PER_SECOND / 1000;
  if (expected > moved + RING_BYTES / 2) moved += (expected - moved + RING_BYTES / 2) / RING_BYTES * RING_BYTES;
  s.played += moved;
  s.last_cursor = cursor;
  s.last_ms = now;
  if (s.played > s.filled) s.filled = s.played;  // the writes start at the cursor again
}

void fill(Media* m) {
  Sound& s = m->sound;
  while (s.filled - s.played < LEAD_BYTES) {
    if (s.pending.empty() && !s.decoded_all) decode_more(m);
    const std::uint32_t room = std::uint32_t(LEAD_BYTES - (s.filled - s.played));
    if (!s.pending.empty()) {
      const std::uint32_t n = std::min<std::uint32_t>(room, std::uint32_t(s.pending.size()));
      write_ring(s, s.pending.data(), n);
      s.pending.erase(s.pending.begin(), s.pending.begin() + n);
    } else if (s.decoded_all) {
      write_ring(s, nullptr, room);  // silence after the end, never the old sound again
    }
  }
}

}  // namespace

void release_sound(Media* m) {
  Sound& s = m->sound;
  if (s.buffer != 0) {
    audio_stop(s.buffer);
    audio_release_buffer(s.buffer);
    s.buffer = 0;
  }
  swr_free(&s.resampler);
  av_channel_layout_uninit(&s.in_layout);
  av_frame_free(&s.frame);
  close_track(&s.track);
  if (s.opened_device) audio_close();
  s.opened_device = false;
  s.started = false;
}

}  // namespace media

using namespace media;

bool media_sound_start(Media* m) {
  if (m == nullptr || !m->info.has_sound) return false;
  Sound& s = m->sound;
  if (s.started) return true;
  std::string why;
  if (!open_track(m->path, &s.track, &why, false)) {
    m->fail("sound: " + why);
    m->info.has_sound = false;
    return false;
  }
  int audio = -1;
  for (unsigned i = 0; i < s.track.format->nb_streams && audio < 0; ++i)
    if (s.track.format->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) audio = int(i);
  s.frame = av_frame_alloc();
  if (audio < 0 || s.frame == nullptr || !open_decoder(&s.track, audio, &why)) {
    m->fail("sound: " + (why.empty() ? std::string("not found") : why));
    m->info.has_sound = false;
    release_sound(m);
    return false;
  }
  if (!audio_is_open()) {
    if (!audio_open()) {
      release_sound(m);
      m->info.has_sound = false;
      return false;
    }
    s.opened_device = true;
  }
  WaveFormat format;
  format.channels = 2;
  format.samples_per_sec = AUDIO_RATE;
  format.bits_per_sample = 16;
  format.block_align = BYTES_PER_FRAME;
  format.avg_bytes_per_sec = BYTES_PER_SECOND;
  s.buffer = audio_create_buffer(format, RING_BYTES);
  if (s.buffer == 0) {
    release_sound(m);
    m->info.has_sound = false;
    return false;
  }
  s.last_ms = tick_count();
  fill(m);
  audio_set_volume(s.buffer, 0);
  audio_play(s.buffer, true);
  s.started = true;
  return true;
}

void media_sound_pump(Media* m) {
  if (m == nullptr || !m->sound.started || m->sound.over) return;
  Sound& s = m->sound;
  follow_cursor(s);
  if (s.decoded_all && s.pending.empty() && s.played >= s.written) {
    s.over = true;
    audio_stop(s.buffer);
    return;
  }
  fill(m);
}

bool media_sound_over(Media* m) { return m == nullptr || !m->sound.started || m->sound.over; }

}  // namespace plat
