// Movies through FFmpeg: the file read by the layer's calls behind a custom
// I/O context, the AVI demuxer only, the listed decoders with one thread,
// pictures scaled by libswscale.
#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <utility>

#include "platform/media_internal.h"
#include "platform/no_coverage.h"
#include "platform/unread_marks.h"
extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
}

namespace plat {
namespace media {

namespace {

constexpr int IO_BUFFER_BYTES = 32 * 1024;
constexpr int MAX_STREAMS = 16;
constexpr std::int64_t MAX_PIXELS = std::int64_t(MEDIA_MAX_SIDE) * MEDIA_MAX_SIDE;
constexpr int MAX_OUTPUT_SIDE = 8192;
constexpr int SCALE_ROW_SPARE = 64;  // pixels
// Whole source pixels, as the old players stretched: a thin bar keeps its colour and edges.
constexpr int SCALE_FLAGS = SWS_POINT;

void silence_ffmpeg() {
  static std::once_flag once;
  std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

int read_io(void* opaque, std::uint8_t* buf, int size) {
  auto* t = static_cast<Track*>(opaque);
  if (size <= 0) return 0;
  std::uint32_t done = 0;
  if (!file_read(t->file, buf, std::uint32_t(size), &done)) return AVERROR(EIO);
  return done == 0 ? AVERROR_EOF : int(done);
}

std::int64_t seek_io(void* opaque, std::int64_t offset, int whence) {
  auto* t = static_cast<Track*>(opaque);
  whence &= ~AVSEEK_FORCE;
  if (whence == AVSEEK_SIZE) return file_size(t->file);
  int origin = SEEK_FROM_START;
  if (whence == SEEK_CUR) origin = SEEK_FROM_CURRENT;
  else if (whence == SEEK_END) origin = SEEK_FROM_END;
  else if (whence != SEEK_SET) return -1;
  return file_seek(t->file, offset, origin);
}

std::string error_text(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

bool side_ok(int v) { return v >= 1 && v <= MEDIA_MAX_SIDE; }

std::uint32_t le32(const std::uint8_t* p) {
  return std::uint32_t(p[0] | p[1] << 8 | p[2] << 16) | std::uint32_t(p[3]) << 24;
}

// The demuxer makes up a rate for a video stream whose header gives none:
// the header's own scale and rate are read first, from the start of the
// file (the first video stream header in its first 64 KiB). False when one
// of them is 0.
bool video_rate_given(Hfile f) {
  const std::int64_t size = file_size(f);
  std::vector<std::uint8_t> head(std::size_t(size > 0 && size < 64 * 1024 ? size : 64 * 1024));
  std::uint32_t done = 0;
  const bool read = file_read(f, head.data(), std::uint32_t(head.size()), &done);
  file_seek(f, 0, SEEK_FROM_START);
  if (!read) return true;  // the demuxer meets the error itself
  return media_header_rate_given(head.data(), done);
}

std::string codec_name(const AVCodecParameters* p) {
  if (p->codec_id != AV_CODEC_ID_NONE) return avcodec_get_name(p->codec_id);
  char tag[AV_FOURCC_MAX_STRING_SIZE] = {};
  return av_fourcc_make_string(tag, p->codec_tag);
}

}  // namespace

bool video_codec_listed(AVCodecID id) {
  switch (id) {
    case AV_CODEC_ID_CINEPAK:
    case AV_CODEC_ID_MSVIDEO1:
    case AV_CODEC_ID_MSRLE:
    case AV_CODEC_ID_INDEO2:
    case AV_CODEC_ID_INDEO3:
    case AV_CODEC_ID_INDEO4:
    case AV_CODEC_ID_INDEO5:
    case AV_CODEC_ID_TRUEMOTION1:
    case AV_CODEC_ID_RAWVIDEO: return true;
    default: return false;
  }
}

bool audio_codec_listed(AVCodecID id) {
  switch (id) {
    case AV_CODEC_ID_PCM_U8:
    case AV_CODEC_ID_PCM_S16LE:
    case AV_CODEC_ID_ADPCM_MS:
    case AV_CODEC_ID_ADPCM_IMA_WAV:
    case AV_CODEC_ID_MP3: return true;
    default: return false;
  }
}

bool open_track(const std::string& game_path, Track* t, std::string* reason, bool video) {
  silence_ffmpeg();
  t->file = file_open(game_path, ACCESS_READ, Disposition::open_existing);
  if (t->file == nullptr) {
    *reason = "cannot be opened";
    return false;
  }
  t->rate_given = !video || video_rate_given(t->file);
  auto* buffer = static_cast<std::uint8_t*>(av_malloc(IO_BUFFER_BYTES));
  if (buffer != nullptr) t->io = avio_alloc_context(buffer, IO_BUFFER_BYTES, 0, t, read_io, nullptr, seek_io);
  if (t->io == nullptr) av_free(buffer);
  AVFormatContext* f = t->io ? avformat_alloc_context() : nullptr;
  if (f == nullptr) {
    *reason = "out of memory";
    close_track(t);
    return false;
  }
  f->pb = t->io;
  f->flags |= AVFMT_FLAG_CUSTOM_IO;
  f->max_streams = MAX_STREAMS;
  f->format_whitelist = av_strdup("avi");
  f->protocol_whitelist = av_strdup("none");
  const int r = avformat_open_input(&f, "", av_find_input_format("avi"), nullptr);
  if (r < 0) {  // the context is gone, the I/O is still ours
    *reason = "not a movie file (" + error_text(r) + ")";
    close_track(t);
    return false;
  }
  t->format = f;
  return true;
}

bool open_decoder(Track* t, int index, std::string* reason) {
  for (unsigned i = 0; i < t->format->nb_streams; ++i)
    t->format->streams[i]->discard = int(i) == index ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
  const AVStream* st = t->format->streams[index];
  const AVCodec* codec = avcodec_find_decoder(st->codecpar->codec_id);
  if (codec == nullptr) {
    *reason = "no decoder";
    return false;
  }
  t->codec = avcodec_alloc_context3(codec);
  if (t->codec == nullptr || avcodec_parameters_to_context(t->codec, st->codecpar) < 0) {
    *reason = "out of memory";
    return false;
  }
  t->codec->thread_count = 1;
  t->codec->max_pixels = MAX_PIXELS;
  t->codec->pkt_timebase = st->time_base;
  const int r = avcodec_open2(t->codec, codec, nullptr);
  if (r < 0) {
    *reason = "decoder refused the stream (" + error_text(r) + ")";
    return false;
  }
  t->stream = index;
  return true;
}

void close_track(Track* t) {
  avcodec_free_context(&t->codec);
  if (t->format != nullptr) avformat_close_input(&t->format);
  if (t->io != nullptr) {
    av_freep(&t->io->buffer);
    avio_context_free(&t->io);
  }
  if (t->file != nullptr) file_close(t->file);
  t->file = nullptr;
  t->stream = -1;
}

int read_packet(Track* t, AVPacket* pkt) {
  for (;;) {
    const int r = av_read_frame(t->format, pkt);
    if (r == AVERROR_EOF) return 0;
    if (r < 0) return -1;
    if (pkt->stream_index == t->stream) return 1;
    av_packet_unref(pkt);
  }
}

}  // namespace media

using namespace media;

bool media_header_rate_given(const std::uint8_t* head, std::size_t n) {
  if (head == nullptr || n < 8 + 28) return true;
  // A header starts at most 36 bytes before the end: "strh" ends 32 before it.
  const std::uint8_t* at = head;
  const std::uint8_t* const stop = head + (n - 32);
  while (const void* hit = memmem(at, std::size_t(stop - at), "strh", 4)) {
    const auto* p = static_cast<const std::uint8_t*>(hit);
    if (std::memcmp(p + 8, "vids", 4) == 0 && le32(p + 4) >= 28) return le32(p + 8 + 20) != 0 && le32(p + 8 + 24) != 0;
    at = p + 1;
  }
  return true;
}

Media* media_open(const std::string& game_path, std::string* reason) {
  std::string why;
  auto* m = new Media;
  m->path = game_path;
  if (!open_track(game_path, &m->video, &why, true)) {
    *reason = why;
    delete m;
    return nullptr;
  }
  const AVFormatContext* f = m->video.format;
  int video = -1, audio = -1;
  for (unsigned i = 0; i < f->nb_streams; ++i) {
    const AVMediaType type = f->streams[i]->codecpar->codec_type;
    if (type == AVMEDIA_TYPE_VIDEO && video < 0) video = int(i);
    if (type == AVMEDIA_TYPE_AUDIO && audio < 0) audio = int(i);
  }
  const auto refuse = [&](const std::string& r) {
    *reason = r;
    media_close(m);
    return nullptr;
  };
  if (video < 0) return refuse("no video");
  const AVStream* vs = f->streams[video];
  const AVCodecParameters* vp = vs->codecpar;
  if (!video_codec_listed(vp->codec_id)) return refuse("video codec " + codec_name(vp) + " not played");
  if (!side_ok(vp->width) || !side_ok(vp->height))
    return refuse("frame of " + std::to_string(vp->width) + " x " + std::to_string(vp->height));
  // A frame lasts time_base seconds: the rate is its inverse.
  const AVRational tb = vs->time_base;
  if (!m->video.rate_given) return refuse("rate of 0 frames a second");
  if (tb.num <= 0 || tb.den <= 0 || std::int64_t(tb.den) < tb.num ||
      std::int64_t(tb.den) > std::int64_t(MEDIA_MAX_RATE) * tb.num)
    return refuse("rate of " + std::to_string(tb.den) + "/" + std::to_string(tb.num) + " frames a second");
  m->info.width = vp->width;
  m->info.height = vp->height;
  m->info.rate_num = tb.den;
  m->info.rate_den = tb.num;
  m->info.frame_count = std::max<std::int64_t>(vs->nb_frames, 0);
  if (!open_decoder(&m->video, video, &why)) return refuse(why);
  m->picture = av_frame_alloc();
  m->scratch = av_frame_alloc();
  if (m->picture == nullptr || m->scratch == nullptr) return refuse("out of memory");
  if (audio >= 0) {
    const AVCodecParameters* ap = f->streams[audio]->codecpar;
    const int channels = ap->ch_layout.nb_channels;
    if (!audio_codec_listed(ap->codec_id)) m->fail("sound codec " + codec_name(ap) + " not played");
    else if (channels < 1 || channels > 8 || ap->sample_rate < 4000 || ap->sample_rate > 192000)
      m->fail("sound of " + std::to_string(channels) + " channels at " + std::to_string(ap->sample_rate) +
              " Hz not played");
    else m->info.has_sound = true;
  }
  return m;
}

void media_close(Media* m) {
  if (m == nullptr) return;
  release_sound(m);
  keep_scaler(m->scaler);
  keep_rows(m->scaled);
  av_frame_free(&m->picture);
  av_frame_free(&m->scratch);
  close_track(&m->video);
  delete m;
}

MediaInfo media_info(const Media* m) { return m ? m->info : MediaInfo{}; }

std::int64_t media_decode_to(Media* m, std::int64_t k) {
  if (m == nullptr) return -1;
  AVPacket* pkt = av_packet_alloc();
  if (pkt == nullptr) return m->current;
  const auto end = [&](const std::string& why) {
    m->video.ended = true;
    if (!why.empty()) m->fail(why);
  };
  while (!m->video.ended && m->current < k) {
    const std::string at = " at frame " + std::to_string(m->current + 1);
    const int r = read_packet(&m->video, pkt);
    if (r < 0) {
      end("read error" + at);
      break;
    }
    if (r == 0) {
      end(m->info.frame_count > m->current + 1 ? "cut data" + at : "");
      break;
    }
    if ((pkt->flags & AV_PKT_FLAG_CORRUPT) != 0) {
      av_packet_unref(pkt);
      end("cut data" + at);
      break;
    }
    if (pkt->size == 0) {  // an empty chunk: the picture stays
      av_packet_unref(pkt);
      ++m->current;
      continue;
    }
    const int sent = avcodec_send_packet(m->video.codec, pkt);
    av_packet_unref(pkt);
    if (sent < 0) {
      end("decode error" + at);
      break;
    }
    const int got = avcodec_receive_frame(m->video.codec, m->scratch);
    if (got == AVERROR(EAGAIN)) {
      ++m->current;
      continue;
    }
    if (got < 0) {
      end("decode error" + at);
      break;
    }
    if (!side_ok(m->scratch->width) || !side_ok(m->scratch->height) ||
        !sws_isSupportedInput(AVPixelFormat(m->scratch->format))) {
      av_frame_unref(m->scratch);
      end("bad picture" + at);
      break;
    }
    std::swap(m->picture, m->scratch);
    av_frame_unref(m->scratch);
    m->has_picture = true;
    ++m->current;
  }
  av_packet_free(&pkt);
  return m->current;
}

bool media_pictures_ended(const Media* m) { return m == nullptr || m->video.ended; }
std::int64_t media_picture_count(const Media* m) { return m ? m->current + 1 : 0; }
bool media_has_picture(const Media* m) { return m != nullptr && m->has_picture; }
bool media_picture_indexed(const Media* m) {
  return media_has_picture(m) && m->picture->format == AV_PIX_FMT_PAL8 && m->picture->data[1] != nullptr;
}

namespace {

// The pictures' per-pixel loops copy and look up, deciding nothing on the
// way: the fuzz build does not trace each pixel (a movie frame is some
// hundred thousand of them).

// Source column of each of the w output pixels: x * width / w, whole source
// pixels.
KSN_NO_COVERAGE void source_columns(int width, int w, int* column) {
  for (int x = 0; x < w; ++x) column[x] = int(std::int64_t(x) * width / w);
}

// Row y of the output takes source row y * height / h, pixel x source
// column column[x], as it is (8-bit) or through colours (16-bit). A row
// taking the same source row as the row above is a copy of it: a stretched
// picture repeats most of its rows.
template <typename Pixel>
KSN_NO_COVERAGE void sampled_rows(const std::uint8_t* data, int linesize, int height, const int* column, int w, int h,
                                  const std::uint16_t* colours, Pixel* out, int pitch) {
  std::int64_t last = -1;
  for (int y = 0; y < h; ++y) {
    const std::int64_t sy = std::int64_t(y) * height / h;
    Pixel* row = out + std::ptrdiff_t(y) * pitch;
    if (sy == last) {
      std::memcpy(row, row - pitch, std::size_t(w) * sizeof(Pixel));
      continue;
    }
    last = sy;
    const std::uint8_t* src = data + std::ptrdiff_t(sy) * linesize;
    if constexpr (sizeof(Pixel) == 1) {
      for (int x = 0; x < w; ++x) row[x] = src[column[x]];
    } else {
      for (int x = 0; x < w; ++x) row[x] = colours[src[column[x]]];
    }
  }
}

// The scaler's rows with bit 15 cleared, sixteen pixels at a time (a whole
// screen is half a million of them).
KSN_NO_COVERAGE void rows_of_555(const std::uint16_t* scaled, int stride, int w, int h, std::uint16_t* out,
                                 int pitch) {
  using eight = std::uint16_t __attribute__((vector_size(16)));
  for (int y = 0; y < h; ++y) {
    const std::uint16_t* src = scaled + std::size_t(y) * std::size_t(stride);
    std::uint16_t* row = out + std::ptrdiff_t(y) * pitch;
    int x = 0;
    for (; x + 16 <= w; x += 16) {
      eight a, b;
      std::memcpy(&a, src + x, sizeof a);
      std::memcpy(&b, src + x + 8, sizeof b);
      a &= 0x7FFF;
      b &= 0x7FFF;
      std::memcpy(row + x, &a, sizeof a);
      std::memcpy(row + x + 8, &b, sizeof b);
    }
    for (; x < w; ++x) row[x] = src[x] & 0x7FFF;
  }
}

// The frame's palette: the decoders give 256 entries of 0xAARRGGBB.
void palette_of(const AVFrame* p, std::array<std::uint8_t, 768>* palette) {
  for (int i = 0; i < 256; ++i) {
    std::uint32_t v = 0;
    std::memcpy(&v, p->data[1] + 4 * i, 4);
    (*palette)[std::size_t(3 * i)] = std::uint8_t(v >> 16);
    (*palette)[std::size_t(3 * i + 1)] = std::uint8_t(v >> 8);
    (*palette)[std::size_t(3 * i + 2)] = std::uint8_t(v);
  }
}

bool output_ok(const void* out, int w, int h, int pitch) {
  return out != nullptr && w >= 1 && h >= 1 && w <= MAX_OUTPUT_SIDE && h <= MAX_OUTPUT_SIDE && pitch >= w;
}

// The scaler's rows of movies closed wait for the next movie: a fresh
// buffer for each (a megabyte at 800 x 600) cost more than a short movie's
// frames. The largest closed since the kept rows were last taken is kept,
// up to KEPT_ROWS_MAX pixels; while kept it is marked unread.
constexpr std::size_t KEPT_ROWS_MAX = std::size_t(4) << 20;
thread_local ScaleRows kept_rows;

// Rows of at least `pixels`, the part past them marked unread: a write
// beyond them is caught as beyond a fresh buffer of that size.
std::uint16_t* ready_rows(ScaleRows& r, std::size_t pixels) {
  if (r.size < pixels)
    r = kept_rows.size >= pixels ? std::exchange(kept_rows, ScaleRows{})
                                 : ScaleRows{std::unique_ptr<std::uint16_t[]>(new std::uint16_t[pixels]), pixels};
  mark_readable(r.pixels.get(), pixels * 2);
  mark_unread(r.pixels.get() + pixels, (r.size - pixels) * 2);
  return r.pixels.get();
}

// The scalers of movies closed: making one (its filters and tables) cost
// more than a short movie's frames. A scaler carries nothing from one
// picture to the next, so a later movie converting between the same sizes
// and formats takes it over as a movie's next frame would.
struct KeptScalers {
  std::array<Scaler, 4> slots{};
  std::size_t next = 0;  // the slot given up next
  ~KeptScalers() {
    for (Scaler& s : slots) sws_freeContext(s.context);
  }
};
thread_local KeptScalers kept_scalers;

bool made_for(const Scaler& s, int src_w, int src_h, int src_format, int w, int h) {
  return s.context != nullptr && s.src_w == src_w && s.src_h == src_h && s.src_format == src_format && s.w == w &&
         s.h == h;
}

// The movie's scaler for this conversion: its own when made for it, else
// a kept one made for it, else a new one.
SwsContext* ready_scaler(Scaler& s, int src_w, int src_h, int src_format, int w, int h) {
  if (!made_for(s, src_w, src_h, src_format, w, h))
    for (Scaler& k : kept_scalers.slots)
      if (made_for(k, src_w, src_h, src_format, w, h)) {
        std::swap(s, k);
        break;
      }
  s.context = sws_getCachedContext(s.context, src_w, src_h, AVPixelFormat(src_format), w, h, AV_PIX_FMT_RGB555LE,
                                   SCALE_FLAGS, nullptr, nullptr, nullptr);
  s = Scaler{s.context, src_w, src_h, src_format, w, h};
  return s.context;
}

}  // namespace

void media::keep_scaler(Scaler& s) {
  if (s.context == nullptr) return;
  Scaler* slot = nullptr;
  for (Scaler& k : kept_scalers.slots)
    if (k.context == nullptr || made_for(k, s.src_w, s.src_h, s.src_format, s.w, s.h)) {
      slot = &k;
      break;
    }
  if (slot == nullptr) {
    slot = &kept_scalers.slots[kept_scalers.next];
    kept_scalers.next = (kept_scalers.next + 1) % kept_scalers.slots.size();
  }
  sws_freeContext(slot->context);
  *slot = std::exchange(s, Scaler{});
}

void media::keep_rows(ScaleRows& r) {
  if (r.size == 0 || r.size > KEPT_ROWS_MAX || r.size <= kept_rows.size) return;
  mark_unread(r.pixels.get(), r.size * 2);
  std::swap(r, kept_rows);
}

bool media_picture_555(Media* m, int w, int h, std::uint16_t* out, int pitch) {
  if (!media_has_picture(m) || !output_ok(out, w, h, pitch)) return false;
  const AVFrame* p = m->picture;
  if (p->format == AV_PIX_FMT_PAL8) {  // through the palette, exactly
    if (!media_picture_indexed(m)) return false;
    std::array<std::uint8_t, 768> palette{};
    palette_of(p, &palette);
    std::array<std::uint16_t, 256> colours{};
    for (std::size_t i = 0; i < 256; ++i)
      colours[i] = std::uint16_t(((palette[3 * i] >> 3) << 10) | ((palette[3 * i + 1] >> 3) << 5) |
                                 (palette[3 * i + 2] >> 3));
    std::vector<int> column(std::size_t(w), 0);
    source_columns(p->width, w, column.data());
    sampled_rows(p->data[0], p->linesize[0], p->height, column.data(), w, h, colours.data(), out, pitch);
    return true;
  }
  SwsContext* scaler = ready_scaler(m->scaler, p->width, p->height, p->format, w, h);
  if (scaler == nullptr) return false;
  // The scaler may write a little past the end of each row: it writes into
  // rows of its own with room to spare, and only w pixels a row are taken.
  const int stride = (w + SCALE_ROW_SPARE + 31) & ~31;
  std::uint16_t* scaled = ready_rows(m->scaled, std::size_t(stride) * std::size_t(h + 1));
  std::uint8_t* planes[4] = {reinterpret_cast<std::uint8_t*>(scaled), nullptr, nullptr, nullptr};
  const int strides[4] = {stride * 2, 0, 0, 0};
  if (sws_scale(scaler, p->data, p->linesize, 0, p->height, planes, strides) != h) return false;
  rows_of_555(scaled, stride, w, h, out, pitch);
  return true;
}

bool media_picture_indexed8(Media* m, int w, int h, std::uint8_t* out, int pitch,
                            std::array<std::uint8_t, 768>* palette) {
  if (!media_picture_indexed(m) || !output_ok(out, w, h, pitch)) return false;
  const AVFrame* p = m->picture;
  std::vector<int> column(std::size_t(w), 0);
  source_columns(p->width, w, column.data());
  sampled_rows(p->data[0], p->linesize[0], p->height, column.data(), w, h, nullptr, out, pitch);
  if (palette != nullptr) palette_of(p, palette);
  return true;
}

const std::string& media_failure(const Media* m) {
  static const std::string none;
  return m ? m->failure : none;
}

}  // namespace plat
