// The movie writer's streams: frames and sound as the chunks of an AVI file,
// raw or encoded through libavcodec (media/movie_codecs.cpp).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/media/movies.h"

namespace gen {

struct movie_video_stream {
  std::string fourcc;             // the codec tag ("" for uncompressed)
  std::uint32_t compression = 0;  // BITMAPINFOHEADER's: 0 uncompressed, else the tag
  std::uint16_t bit_count = 16;
  std::vector<std::vector<std::uint8_t>> frames;
  std::vector<bool> key;
  bool ok = true;
};

struct movie_sound_stream {
  std::uint16_t tag = 1;  // 1 PCM, 2 MS ADPCM, 0x11 IMA ADPCM
  std::uint16_t channels = 1;
  std::uint32_t rate = 11025;
  std::uint16_t block_align = 1;
  std::uint16_t bits = 8;
  std::uint32_t avg_bytes = 11025;
  std::vector<std::uint8_t> extra;  // the format's extra bytes
  std::vector<std::vector<std::uint8_t>> packets;
  std::vector<std::uint32_t> samples;  // sample frames of each packet
  bool ok = true;
};

// Frame k of the movie as 5-5-5 pixels, top row first.
std::vector<std::uint16_t> movie_frame_pixels(const movie_recipe& recipe, int k);
// The tone of the movie as signed 16-bit mono samples at its sound rate.
std::vector<std::int16_t> movie_tone_samples(const movie_recipe& recipe);

// MS Video 1 or Cinepak frames through libavcodec, bit-exact.
movie_video_stream encode_movie_video(const movie_recipe& recipe);
// IMA or MS ADPCM blocks through libavcodec, bit-exact.
movie_sound_stream encode_movie_sound(const movie_recipe& recipe);

}  // namespace gen
