// The two encoded movies' streams: MS Video 1 (5-5-5 frames) or Cinepak (24-bit
// frames) pictures and IMA or MS ADPCM sound, through libavcodec's encoders
// with bit-exact output, so that the files are the same on every run.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/log.h>
}
#include <cmath>
#include <cstdio>
#include <cstring>

#include "tools/media/movie_codecs.h"

namespace gen {

namespace {

// Owns the context plus one frame and one packet that serve the whole stream. libavcodec's free
// functions accept null pointers, so a half-filled encoder may be destroyed too. Pass it by
// reference, since a copy would free the same pointers twice.
struct encoder {
  AVCodecContext* ctx = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* pkt = nullptr;
  ~encoder() {
    avcodec_free_context(&ctx);
    av_frame_free(&frame);
    av_packet_free(&pkt);
  }
};

// False means a missing encoder, a failed allocation or settings the codec refused; the caller
// cannot tell which. The setup must run before avcodec_open2, which reads the settings and works
// out the block and frame sizes.
bool open_encoder(encoder& e, const char* name, void (*setup)(AVCodecContext*, const movie_recipe&),
                  const movie_recipe& recipe) {
  av_log_set_level(AV_LOG_QUIET);
  const AVCodec* codec = avcodec_find_encoder_by_name(name);
  if (codec == nullptr) return false;
  e.ctx = avcodec_alloc_context3(codec);
  e.frame = av_frame_alloc();
  e.pkt = av_packet_alloc();
  if (!e.ctx || !e.frame || !e.pkt) return false;
  e.ctx->flags |= AV_CODEC_FLAG_BITEXACT;
  // One thread keeps the output from depending on how the work is split.
  e.ctx->thread_count = 1;
  setup(e.ctx, recipe);
  // encode_movie_sound writes 16-bit samples into the first plane, so this format has to be a
  // 16-bit one. With a single channel, planar and interleaved layouts are the same.
  if (codec->type == AVMEDIA_TYPE_AUDIO && codec->sample_fmts != nullptr) e.ctx->sample_fmt = codec->sample_fmts[0];
  return avcodec_open2(e.ctx, codec, nullptr) >= 0;
}

// Sends a frame (null: the end) and collects the packets that come out.
template <typename Take>
bool encode(encoder& e, const AVFrame* f, Take take) {
  // One frame may yield no packet or several, so the loop drains the encoder before the next send.
  // EAGAIN (more input wanted) and EOF (flushed) are both normal ends.
  if (avcodec_send_frame(e.ctx, f) < 0) return false;
  for (;;) {
    const int r = avcodec_receive_packet(e.ctx, e.pkt);
    if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
    if (r < 0) return false;
    // The packet's bytes are released right after this call, so the callback has to copy them.
    take(e.pkt);
    av_packet_unref(e.pkt);
  }
}

void video_setup(AVCodecContext* c, const movie_recipe& s) {
  c->width = s.width;
  c->height = s.height;
  // One tick is one frame, which lets the picture loop use the frame number as its timestamp.
  c->time_base = AVRational{1, s.rate > 0 ? s.rate : 10};
  // A group as long as the movie asks for no further key frame after the first.
  c->gop_size = s.frames;
  // The pixel loop in encode_movie_video packs its bytes by the same choice; change both together.
  c->pix_fmt = s.video == movie_video::cinepak ? AV_PIX_FMT_RGB24 : AV_PIX_FMT_RGB555LE;
}

void sound_setup(AVCodecContext* c, const movie_recipe& s) {
  c->sample_rate = s.sound_rate;
  c->ch_layout = AV_CHANNEL_LAYOUT_MONO;
  c->time_base = AVRational{1, s.sound_rate};
}

}  // namespace

std::vector<std::uint16_t> movie_frame_pixels(const movie_recipe& recipe, int k) {
  std::vector<std::uint16_t> p(std::size_t(recipe.width) * std::size_t(recipe.height), movie_colour(recipe.id));
  // Columns are clipped at the right edge only, so the bar's start must not be negative.
  const int bar = movie_bar_x(k);
  for (int y = 0; y < recipe.height; ++y)
    for (int x = bar; x < bar + 4 && x < recipe.width; ++x)
      p[std::size_t(y) * std::size_t(recipe.width) + std::size_t(x)] = movie_bar_colour;
  // A negative row_bar means no horizontal bar.
  if (recipe.row_bar >= 0)
    for (int y = recipe.row_bar; y < recipe.row_bar + 4 && y < recipe.height; ++y)
      for (int x = 0; x < recipe.width; ++x)
        p[std::size_t(y) * std::size_t(recipe.width) + std::size_t(x)] = movie_bar_colour;
  return p;
}

std::vector<std::int16_t> movie_tone_samples(const movie_recipe& recipe) {
  const int rate = recipe.sound_rate > 0 ? recipe.sound_rate : 11025;
  const int fps = recipe.rate > 0 ? recipe.rate : 10;
  // The product is taken in 64 bits before dividing: 30 frames at 10 a second and 22050 samples a
  // second give 66150 samples. A fraction of a sample is dropped.
  const std::size_t n = std::size_t(std::int64_t(rate) * recipe.frames / fps);
  std::vector<std::int16_t> s(n);
  const double f = movie_tone(recipe.id);
  for (std::size_t i = 0; i < n; ++i)
    s[i] = std::int16_t(std::lround(12000.0 * std::sin(2 * M_PI * f * double(i) / rate)));
  return s;
}

movie_video_stream encode_movie_video(const movie_recipe& recipe) {
  movie_video_stream out;
  const bool cinepak = recipe.video == movie_video::cinepak;
  out.fourcc = cinepak ? "cvid" : "MSVC";
  // Copied in memory order, so on a little-endian machine put32 later writes the letters back in
  // reading order.
  std::memcpy(&out.compression, out.fourcc.data(), 4);
  out.bit_count = cinepak ? 24 : 16;
  encoder e;
  if (!open_encoder(e, cinepak ? "cinepak" : "msvideo1", video_setup, recipe)) {
    std::fprintf(stderr, "ksn-gen: no %s encoder\n", cinepak ? "cinepak" : "msvideo1");
    out.ok = false;
    return out;
  }
  e.frame->format = e.ctx->pix_fmt;
  e.frame->width = recipe.width;
  e.frame->height = recipe.height;
  if (av_frame_get_buffer(e.frame, 0) < 0) {
    out.ok = false;
    return out;
  }
  const auto take = [&](const AVPacket* p) {
    out.frames.emplace_back(p->data, p->data + p->size);
    out.key.push_back((p->flags & AV_PKT_FLAG_KEY) != 0);
  };
  for (int k = 0; k < recipe.frames && out.ok; ++k) {
    // The encoder may still hold a reference to the last picture's buffer; this makes a private
    // copy in that case, so painting does not alter it.
    if (av_frame_make_writable(e.frame) < 0) {
      out.ok = false;
      break;
    }
    const std::vector<std::uint16_t> px = movie_frame_pixels(recipe, k);
    for (int y = 0; y < recipe.height; ++y) {
      // Rows are stepped by linesize, because the allocated rows may be longer than the visible
      // pixels.
      std::uint8_t* row = e.frame->data[0] + std::ptrdiff_t(y) * e.frame->linesize[0];
      for (int x = 0; x < recipe.width; ++x) {
        const std::uint16_t v = px[std::size_t(y) * std::size_t(recipe.width) + std::size_t(x)];
        if (cinepak) {
          // Stretches 5 bits to 8 so that 31 becomes 255 and 16 becomes 131.
          row[3 * x] = std::uint8_t(((v >> 10) & 31) * 255 / 31);
          row[3 * x + 1] = std::uint8_t(((v >> 5) & 31) * 255 / 31);
          row[3 * x + 2] = std::uint8_t((v & 31) * 255 / 31);
        } else {
          row[2 * x] = std::uint8_t(v);
          row[2 * x + 1] = std::uint8_t(v >> 8);
        }
      }
    }
    e.frame->pts = k;
    out.ok = encode(e, e.frame, take);
  }
  // The null frame flushes packets the encoder still holds.
  if (out.ok) out.ok = encode(e, nullptr, take);
  // movie_file writes one chunk for each frame and declares recipe.frames in the headers, so a
  // differing count is a failure.
  if (out.ok && int(out.frames.size()) != recipe.frames) out.ok = false;
  if (!out.ok) std::fprintf(stderr, "ksn-gen: encoding the movie's frames failed\n");
  return out;
}

movie_sound_stream encode_movie_sound(const movie_recipe& recipe) {
  movie_sound_stream out;
  const bool ima = recipe.sound == movie_sound::ima_adpcm;
  encoder e;
  if (!open_encoder(e, ima ? "adpcm_ima_wav" : "adpcm_ms", sound_setup, recipe)) {
    std::fprintf(stderr, "ksn-gen: no ADPCM encoder\n");
    out.ok = false;
    return out;
  }
  out.tag = ima ? 0x11 : 2;
  out.channels = 1;
  out.rate = std::uint32_t(recipe.sound_rate);
  out.bits = 4;
  out.block_align = std::uint16_t(e.ctx->block_align);
  const int per_block = e.ctx->frame_size;
  // Bytes per second follow from whole blocks: 1024-byte blocks of 2041 samples at 22050 give
  // 22050 * 1024 / 2041 = 11062.
  out.avg_bytes = std::uint32_t(std::int64_t(recipe.sound_rate) * out.block_align / per_block);
  if (e.ctx->extradata_size > 0) out.extra.assign(e.ctx->extradata, e.ctx->extradata + e.ctx->extradata_size);
  const std::vector<std::int16_t> tone = movie_tone_samples(recipe);
  const auto take = [&](const AVPacket* p) {
    out.packets.emplace_back(p->data, p->data + p->size);
    // The last block counts in full although its tail may be padding, so the sum can exceed the
    // tone's length.
    out.samples.push_back(std::uint32_t(per_block));
  };
  for (std::size_t at = 0; at < tone.size() && out.ok; at += std::size_t(per_block)) {
    // The unref at the loop's end resets the frame, so its format, size and layout are set anew
    // for each block.
    e.frame->format = e.ctx->sample_fmt;
    e.frame->nb_samples = per_block;
    e.frame->sample_rate = recipe.sound_rate;
    if (av_channel_layout_copy(&e.frame->ch_layout, &e.ctx->ch_layout) < 0 || av_frame_get_buffer(e.frame, 0) < 0) {
      out.ok = false;
      break;
    }
    auto* dst = reinterpret_cast<std::int16_t*>(e.frame->data[0]);
    // Past the end of the tone the block is filled with silence, which keeps each block full size.
    for (int i = 0; i < per_block; ++i) dst[i] = at + std::size_t(i) < tone.size() ? tone[at + std::size_t(i)] : 0;
    e.frame->pts = std::int64_t(at);
    out.ok = encode(e, e.frame, take);
    av_frame_unref(e.frame);
  }
  if (out.ok) out.ok = encode(e, nullptr, take);
  if (!out.ok) std::fprintf(stderr, "ksn-gen: encoding the movie's sound failed\n");
  return out;
}

}  // namespace gen
