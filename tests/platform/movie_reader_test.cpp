// The layer's movie reader on the generator's movies: sizes, rates, every
// frame in order at any size, palettized frames, the sound into the device,
// and hostile files (under the sanitizers).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "media_checks.h"
#include "platform/audio.h"
#include "platform/faults.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/media.h"
#include "temp_folder.h"
#include "tools/media/movie_codecs.h"
#include "tools/media/movies.h"

namespace {

class MediaLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::headless_reset();
    ASSERT_TRUE(plat::set_current_folder(folder.path()));
  }
  void TearDown() override {
    plat::fault_clear_all();
    plat::audio_close();
    plat::headless_reset();
  }
  std::string put(const std::string& name, const gen::movie_recipe& recipe) {
    folder.write(name, gen::movie_file(recipe));
    return name;
  }
  static plat::Media* open(const std::string& name) {
    std::string why;
    plat::Media* m = plat::media_open(name, &why);
    EXPECT_NE(m, nullptr) << name << ": " << why;
    return m;
  }
  TempFolder folder;
};

// Every movie of the game's tables, each codec: its size, rate and count,
// then each frame in turn shows its own bar on its movie's colour, at its
// own size and stretched over the 800 x 600 view.
TEST_F(MediaLayer, EveryGameMovieGivesItsFramesInOrder) {
  for (const gen::game_movie& g : gen::game_movies()) {
    SCOPED_TRACE(g.name);
    put(g.name, g.recipe);
    plat::Media* m = open(g.name);
    ASSERT_NE(m, nullptr);
    const plat::MediaInfo info = plat::media_info(m);
    EXPECT_EQ(info.width, 160);
    EXPECT_EQ(info.height, 120);
    EXPECT_EQ(info.rate_num * 1, 10 * info.rate_den);
    EXPECT_EQ(info.frame_count, g.recipe.frames);
    EXPECT_TRUE(info.has_sound);
    const bool indexed = g.recipe.video == gen::movie_video::raw8;
    const std::array<std::uint8_t, 768> pal = gen::movie_palette();
    const auto colour_of = [&](std::uint8_t i) { return colour_555(&pal[3 * std::size_t(i)]); };
    const std::uint16_t fill = indexed ? colour_of(gen::movie_index(g.recipe.id)) : gen::movie_colour(g.recipe.id);
    const std::uint16_t bar = indexed ? colour_of(gen::movie_bar_index) : gen::movie_bar_colour;
    std::vector<std::uint16_t> px(160 * 120), big(800 * 600);
    for (int k = 0; k < g.recipe.frames; ++k) {
      ASSERT_EQ(plat::media_decode_to(m, k), k) << plat::media_failure(m);
      EXPECT_EQ(plat::media_picture_indexed(m), indexed);
      ASSERT_TRUE(plat::media_picture_555(m, 160, 120, px.data(), 160));
      const int x = gen::movie_bar_x(k);
      EXPECT_TRUE(near_555(px[60 * 160 + std::size_t(x + 1)], bar)) << k;
      EXPECT_TRUE(near_555(px[60 * 160 + std::size_t((x + 20) % 160)], fill)) << k;
      EXPECT_TRUE(near_555(px[119 * 160 + std::size_t(x + 2)], bar)) << k;  // no row upside down
      EXPECT_TRUE(near_555(px[std::size_t(x + 2)], bar)) << k;
    }
    ASSERT_TRUE(plat::media_picture_555(m, 800, 600, big.data(), 800));
    const int x = 5 * gen::movie_bar_x(g.recipe.frames - 1);
    EXPECT_TRUE(near_555(big[300 * 800 + std::size_t(x + 10)], bar));
    EXPECT_TRUE(near_555(big[300 * 800 + std::size_t((x + 100) % 800)], fill));
    for (std::uint16_t p : big) ASSERT_EQ(p & 0x8000, 0);
    // Past the last frame the last stays: the pictures have ended cleanly.
    EXPECT_EQ(plat::media_decode_to(m, g.recipe.frames + 5), g.recipe.frames - 1);
    EXPECT_TRUE(plat::media_pictures_ended(m));
    EXPECT_EQ(plat::media_picture_count(m), g.recipe.frames);
    EXPECT_EQ(plat::media_failure(m), "");
    plat::media_close(m);
  }
}

// A palettized movie gives its indices as they are and its own palette,
// stretched by whole pixels.
TEST_F(MediaLayer, PalettizedFramesKeepTheirIndicesAndPalette) {
  gen::movie_recipe s;
  s.id = 15;
  s.frames = 3;
  s.video = gen::movie_video::raw8;
  plat::Media* m = open(put("p.avi", s));
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(plat::media_decode_to(m, 2), 2);
  std::vector<std::uint8_t> idx(320 * 240);
  std::array<std::uint8_t, 768> pal{};
  ASSERT_TRUE(plat::media_picture_indexed8(m, 320, 240, idx.data(), 320, &pal));
  const std::array<std::uint8_t, 768> want = gen::movie_palette();
  for (int i = 10; i <= 245; ++i)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(pal[std::size_t(3 * i + c)], want[std::size_t(3 * i + c)]) << i;
  const int bar = 2 * gen::movie_bar_x(2);
  for (int y : {0, 117, 239}) {
    EXPECT_EQ(idx[std::size_t(y) * 320 + std::size_t(bar)], gen::movie_bar_index);
    EXPECT_EQ(idx[std::size_t(y) * 320 + std::size_t(bar + 7)], gen::movie_bar_index);
    EXPECT_EQ(idx[std::size_t(y) * 320 + std::size_t(bar + 8)], gen::movie_index(15));
    EXPECT_EQ(idx[std::size_t(y) * 320 + std::size_t(bar - 1)], gen::movie_index(15));
  }
  // A 16-bit movie has no indices to give.
  plat::Media* m16 = open(put("q.avi", gen::movie_recipe{}));
  ASSERT_EQ(plat::media_decode_to(m16, 0), 0);
  EXPECT_FALSE(plat::media_picture_indexed8(m16, 160, 120, idx.data(), 160, &pal));
  plat::media_close(m16);
  plat::media_close(m);
}

// A palettized picture at any size takes, for output pixel (x, y), the
// source pixel (x * width / w, y * height / h), and in 5-5-5 that pixel's
// palette colour: checked pixel by pixel on a frame of odd sides with a bar
// across as well as down, stretched (rows repeated), shrunk (rows skipped)
// and at its own size; nothing past the width asked is written.
TEST_F(MediaLayer, PalettizedPicturesTakeWholeSourcePixels) {
  gen::movie_recipe s;
  s.id = 4;
  s.width = 37;
  s.height = 29;
  s.frames = 2;
  s.row_bar = 11;
  s.video = gen::movie_video::raw8;
  plat::Media* m = open(put("r.avi", s));
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(plat::media_decode_to(m, 1), 1);
  const auto source = [&](int x, int y) {
    const bool bar = (x >= gen::movie_bar_x(1) && x < gen::movie_bar_x(1) + 4) || (y >= 11 && y < 15);
    return bar ? gen::movie_bar_index : gen::movie_index(4);
  };
  const std::array<std::uint8_t, 768> pal = gen::movie_palette();
  const auto colour = [&](std::uint8_t i) { return colour_555(&pal[3 * std::size_t(i)]); };
  const std::pair<int, int> sizes[] = {{1, 1}, {7, 5}, {36, 28}, {37, 29}, {38, 30}, {111, 87}, {13, 300}, {800, 600}};
  for (const auto& [w, h] : sizes) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    const std::size_t pitch = std::size_t(w) + 3;
    std::vector<std::uint8_t> idx(pitch * std::size_t(h), 7);
    ASSERT_TRUE(plat::media_picture_indexed8(m, w, h, idx.data(), int(pitch), nullptr));
    std::vector<std::uint16_t> px(pitch * std::size_t(h), 0xBEEF);
    ASSERT_TRUE(plat::media_picture_555(m, w, h, px.data(), int(pitch)));
    int wrong = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const std::uint8_t want = source(x * 37 / w, y * 29 / h);
        wrong += idx[std::size_t(y) * pitch + std::size_t(x)] != want;
        wrong += px[std::size_t(y) * pitch + std::size_t(x)] != colour(want);
      }
      for (std::size_t x = std::size_t(w); x < pitch; ++x)
        wrong += idx[std::size_t(y) * pitch + x] != 7 || px[std::size_t(y) * pitch + x] != 0xBEEF;
    }
    EXPECT_EQ(wrong, 0);
  }
  plat::media_close(m);
}

// What one movie leaves behind when it closes (the rows its frames were
// scaled into, its scaler) shows nothing of it in the next movie's
// pictures, whatever the sizes: each pixel is the new movie's colour or
// its bar (within the scaler's dithering), bit 15 clear, and nothing past
// the width asked is written.
TEST_F(MediaLayer, TheNextMovieShowsNothingOfTheLast) {
  struct step {
    int id, width, height;  // the movie
    int w, h;               // the picture asked for
  };
  const step steps[] = {{3, 160, 120, 800, 600}, {7, 160, 120, 800, 600}, {11, 80, 60, 800, 600},
                        {5, 160, 120, 161, 121}, {8, 160, 120, 402, 301}, {12, 80, 60, 403, 7}};
  for (const step& st : steps) {
    SCOPED_TRACE(st.id);
    gen::movie_recipe s;
    s.id = st.id;
    s.width = st.width;
    s.height = st.height;
    s.frames = 2;
    plat::Media* m = open(put("n.avi", s));
    ASSERT_NE(m, nullptr);
    for (int k = 0; k < 2; ++k) {
      ASSERT_EQ(plat::media_decode_to(m, k), k);
      const int pitch = st.w + 5;
      std::vector<std::uint16_t> px(std::size_t(pitch) * std::size_t(st.h), 0xBEEF);
      ASSERT_TRUE(plat::media_picture_555(m, st.w, st.h, px.data(), pitch));
      // The scaler blends a bar's edges (its colours go through chroma
      // pairs): a pixel of neither colour is near the bar.
      int fill = 0, bar = 0, edge = 0, other = 0;
      for (int y = 0; y < st.h; ++y) {
        const std::uint16_t* row = px.data() + std::size_t(y) * std::size_t(pitch);
        const auto is_bar = [&](int x) { return x >= 0 && x < st.w && near_555(row[x], gen::movie_bar_colour); };
        for (int x = 0; x < pitch; ++x) {
          if (x >= st.w) other += row[x] != 0xBEEF;
          else if ((row[x] & 0x8000) != 0) ++other;
          else if (near_555(row[x], gen::movie_colour(st.id))) ++fill;
          else if (is_bar(x)) ++bar;
          else if (is_bar(x - 3) || is_bar(x - 2) || is_bar(x - 1) || is_bar(x + 1) || is_bar(x + 2) || is_bar(x + 3))
            ++edge;
          else ++other;
        }
      }
      EXPECT_EQ(other, 0) << k;
      EXPECT_LE(edge, 4 * st.h) << k;
      EXPECT_GT(fill, bar) << k;
      EXPECT_GT(bar, 0) << k;
    }
    plat::media_close(m);
  }
}

// The rate check reads the first video stream header among a file's first
// bytes, wherever it lies; a stream header of another kind, or too short,
// is passed over, and one that cannot be whole is not looked at.
TEST_F(MediaLayer, TheRateCheckReadsTheFirstVideoStreamHeader) {
  // The same check one byte at a time.
  const auto one_by_one = [](const std::vector<std::uint8_t>& b) {
    const auto le32 = [&](std::size_t i) {
      return std::uint32_t(b[i] | b[i + 1] << 8 | b[i + 2] << 16) | std::uint32_t(b[i + 3]) << 24;
    };
    for (std::size_t i = 0; i + 36 <= b.size(); ++i) {
      if (std::memcmp(&b[i], "strh", 4) != 0 || std::memcmp(&b[i + 8], "vids", 4) != 0 || le32(i + 4) < 28) continue;
      return le32(i + 28) != 0 && le32(i + 32) != 0;
    }
    return true;
  };
  // A stream header at `at`: its kind, length, scale and rate.
  const auto header = [](std::vector<std::uint8_t>& b, std::size_t at, const char* kind, std::uint32_t length,
                         std::uint32_t scale, std::uint32_t rate) {
    if (b.size() < at + 36) b.resize(at + 36, 0xEE);
    const auto put32 = [&](std::size_t i, std::uint32_t v) {
      for (int k = 0; k < 4; ++k) b[i + std::size_t(k)] = std::uint8_t(v >> (8 * k));
    };
    std::memcpy(&b[at], "strh", 4);
    put32(at + 4, length);
    std::memcpy(&b[at + 8], kind, 4);
    put32(at + 28, scale);
    put32(at + 32, rate);
  };
  struct row {
    const char* what;
    std::vector<std::uint8_t> bytes;
    bool given;
  };
  std::vector<row> rows;
  rows.push_back({"none", std::vector<std::uint8_t>(100, 's'), true});
  rows.push_back({"shorter than a header", {'s', 't', 'r', 'h'}, true});
  std::vector<std::uint8_t> b(50, 0);
  header(b, 0, "vids", 56, 1, 10);
  rows.push_back({"at the start", b, true});
  b.assign(50, 0);
  header(b, 0, "vids", 56, 0, 10);
  rows.push_back({"scale 0", b, false});
  b.assign(7, 's');
  header(b, 7, "vids", 56, 1, 0);
  rows.push_back({"rate 0 at the very end", b, false});
  b.pop_back();  // the header's last byte missing
  rows.push_back({"cut by a byte", b, true});
  b.assign(20, 0);
  header(b, 3, "auds", 56, 0, 0);
  header(b, 40, "vids", 56, 0, 1);
  rows.push_back({"after a sound header", b, false});
  b.assign(20, 0);
  header(b, 1, "vids", 27, 0, 0);
  header(b, 60, "vids", 28, 2, 25);
  rows.push_back({"after a short header", b, true});
  b.assign(20, 0);
  header(b, 2, "vids", 40, 0, 0);
  header(b, 60, "vids", 40, 1, 10);
  rows.push_back({"the first of two", b, false});
  b.assign(3, 0);
  b.insert(b.end(), {'s', 't', 'r', 's', 't', 'r'});
  header(b, b.size(), "vids", 30, 5, 0);
  rows.push_back({"after a false start", b, false});
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    ASSERT_EQ(one_by_one(r.bytes), r.given);
    EXPECT_EQ(plat::media_header_rate_given(r.bytes.data(), r.bytes.size()), r.given);
  }
}

// The sound plays at its tone into a device the movie opened, lasts as long
// as the movie, and the device closes with it; a device that was open stays.
TEST_F(MediaLayer, TheSoundPlaysItsToneIntoTheDeviceAndEndsWithTheMovie) {
  for (const gen::movie_sound kind :
       {gen::movie_sound::pcm_u8, gen::movie_sound::ima_adpcm, gen::movie_sound::ms_adpcm}) {
    for (const bool device_open : {false, true}) {
      SCOPED_TRACE(int(kind) * 10 + device_open);
      plat::headless_reset();
      gen::movie_recipe s;
      s.id = 6;
      s.sound = kind;
      s.sound_rate = kind == gen::movie_sound::pcm_u8 ? 11025 : 22050;
      s.frames = 10;
      if (device_open) {
        ASSERT_TRUE(plat::audio_open());
      }
      plat::Media* m = open(put("s.avi", s));
      ASSERT_NE(m, nullptr);
      ASSERT_TRUE(plat::media_sound_start(m));
      EXPECT_TRUE(plat::audio_is_open());
      plat::headless_audio_capture(true);
      std::uint32_t ms = 0;
      while (!plat::media_sound_over(m) && ms < 5000) {
        plat::headless_advance(20);
        ms += 20;
        plat::media_sound_pump(m);
      }
      EXPECT_GE(ms, 1000u);
      EXPECT_LE(ms, 1100u);
      const std::vector<std::int16_t> c = plat::headless_audio_captured();
      ASSERT_GE(c.size(), std::size_t(2 * 22050));
      EXPECT_NEAR(tone_of(c, 2205, 19845), gen::movie_tone(6), 15.0);
      EXPECT_GT(rms_of(c, 2205, 19845), 3000.0);
      plat::media_close(m);
      EXPECT_EQ(plat::audio_is_open(), device_open);
      plat::audio_close();
    }
  }
}

// Sound at another rate than the device's goes through one resampler from
// its first packet to its last: none of it is dropped between packets and
// the tone runs on without a jump where a packet ends.
TEST_F(MediaLayer, ResampledSoundRunsOnAcrossPackets) {
  gen::movie_recipe s;
  s.id = 6;
  s.sound = gen::movie_sound::pcm_u8;
  s.sound_rate = 11025;
  s.frames = 10;  // a packet of sound a frame
  plat::Media* m = open(put("r.avi", s));
  ASSERT_TRUE(plat::media_sound_start(m));
  plat::headless_audio_capture(true);
  for (std::uint32_t ms = 0; !plat::media_sound_over(m) && ms < 5000; ms += 20) {
    plat::headless_advance(20);
    plat::media_sound_pump(m);
  }
  const std::vector<std::int16_t> c = plat::headless_audio_captured();
  std::size_t heard = 0;
  for (std::size_t i = 0; i < c.size() / 2; ++i)
    if (c[2 * i] != 0) heard = i + 1;
  EXPECT_GE(heard, std::size_t(22050 - 4));  // one second at the device's rate
  EXPECT_LE(heard, std::size_t(22050 + 64));
  // The tone (amplitude 12000 at 500 Hz) moves less than 2,000 a sample.
  int jumps = 0;
  for (std::size_t i = 64; i + 64 < heard; ++i) jumps += std::abs(int(c[2 * i + 2]) - int(c[2 * i])) > 2500;
  EXPECT_EQ(jumps, 0);
  plat::media_close(m);
}

// A pass that comes seconds late neither replays old sound nor waits for
// it: the movie's sound is over as its length says.
TEST_F(MediaLayer, ALatePassFindsTheSoundOver) {
  gen::movie_recipe s;
  s.frames = 10;
  plat::Media* m = open(put("late.avi", s));
  ASSERT_TRUE(plat::media_sound_start(m));
  plat::headless_advance(700);
  plat::media_sound_pump(m);
  EXPECT_FALSE(plat::media_sound_over(m));
  plat::headless_advance(5000);
  plat::media_sound_pump(m);
  EXPECT_TRUE(plat::media_sound_over(m));
  plat::media_close(m);
  EXPECT_FALSE(plat::audio_is_open());
}

// Hostile and broken files, as the fuzz seeds hold them: refused at the
// open with a reason, or played to their last good frame with the reason
// of their end; a sound that cannot play leaves the movie silent.
TEST_F(MediaLayer, HostileMoviesAreRefusedOrEndAtTheirLastGoodFrame) {
  ASSERT_TRUE(gen::write_movie_seeds(folder.path()));
  struct row {
    const char* file;
    const char* reason;   // of the open; "" when it opens
    std::int64_t frames;  // it then gives
    const char* failure;  // after playing
    bool sound;
  };
  const row rows[] = {
      {"msvideo1_ima.avi", "", 3, "", true},
      {"cinepak_ms.avi", "", 3, "", true},
      {"raw8_pcm.avi", "", 3, "", true},
      {"palette_300.avi", "", 3, "", true},
      {"cut.avi", "", 2, "cut", true},
      {"huge_frame.avi", "frame of 70000 x 70000", 0, "", false},
      {"rate0.avi", "rate of 0 frames a second", 0, "", false},
      {"unknown_codec.avi", "video codec XQ42 not played", 0, "", false},
      {"no_video.avi", "no video", 0, "", false},
      {"sound_0_channels.avi", "", 3, "sound of 0 channels at 11025 Hz not played", false},
      {"missing.avi", "cannot be opened", 0, "", false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.file);
    std::string why;
    plat::Media* m = plat::media_open(std::string("movie/") + r.file, &why);
    if (*r.reason != 0) {
      EXPECT_EQ(m, nullptr);
      EXPECT_EQ(why, r.reason);
      continue;
    }
    ASSERT_NE(m, nullptr) << why;
    EXPECT_EQ(plat::media_info(m).has_sound, r.sound);
    EXPECT_EQ(plat::media_sound_start(m), r.sound);
    EXPECT_EQ(plat::media_decode_to(m, 100) + 1, r.frames);
    std::vector<std::uint16_t> px(800 * 600);
    EXPECT_TRUE(plat::media_picture_555(m, 800, 600, px.data(), 800));
    for (int i = 0; i < 200; ++i) {
      plat::headless_advance(10);
      plat::media_sound_pump(m);
    }
    EXPECT_TRUE(plat::media_sound_over(m));
    EXPECT_EQ(plat::media_failure(m).substr(0, std::strlen(r.failure)), r.failure);
    if (*r.failure == 0) {
      EXPECT_EQ(plat::media_failure(m), "");
    }
    plat::media_close(m);
  }
  // A file the layer's calls fail to open or read.
  put("f.avi", gen::movie_recipe{});
  plat::fault_set(plat::Fault::file_open);
  std::string why;
  EXPECT_EQ(plat::media_open("f.avi", &why), nullptr);
  EXPECT_EQ(why, "cannot be opened");
  plat::fault_set(plat::Fault::file_read, 3, -1);
  plat::Media* m = plat::media_open("f.avi", &why);
  if (m != nullptr) {
    EXPECT_LT(plat::media_decode_to(m, 9), 9);
    EXPECT_NE(plat::media_failure(m), "");
    plat::media_close(m);
  }
}

// Every byte of a movie cut short or overwritten: never a crash, never a
// read outside a buffer (the sanitizers watch), and a refusal or an end.
TEST_F(MediaLayer, CutAndDamagedFilesNeverCrash) {
  gen::movie_recipe s;
  s.width = 32;
  s.height = 24;
  s.frames = 3;
  s.video = gen::movie_video::msvideo1;
  s.sound = gen::movie_sound::ima_adpcm;
  s.sound_rate = 22050;
  const std::vector<std::uint8_t> file = gen::movie_file(s);
  ASSERT_FALSE(file.empty());
  std::vector<std::uint16_t> px(64 * 48);
  for (std::size_t cut = 0; cut < file.size(); cut += 97) {
    std::vector<std::uint8_t> f(file.begin(), file.begin() + std::ptrdiff_t(cut));
    if (cut % 2) f.insert(f.end(), file.begin() + std::ptrdiff_t(cut) + 1, file.end());  // one byte dropped
    for (std::size_t i = cut; i < f.size(); i += 331) f[i] ^= 0xA5;
    folder.write("d.avi", f);
    std::string why;
    plat::Media* m = plat::media_open("d.avi", &why);
    if (m == nullptr) {
      EXPECT_FALSE(why.empty());
      continue;
    }
    plat::media_sound_start(m);
    plat::media_decode_to(m, 50);
    plat::media_picture_555(m, 64, 48, px.data(), 64);
    plat::headless_advance(100);
    plat::media_sound_pump(m);
    EXPECT_TRUE(plat::media_pictures_ended(m));
    plat::media_close(m);
  }
}

}  // namespace
