// Wave headers: the variants read, those refused, and hostile files that
// must neither crash nor read past their end.
#include <functional>
#include <random>

#include "sound/wave_reader.h"
#include "sound_fixture.h"

using namespace sound_test;

namespace {

class Waves : public ::testing::Test {
 protected:
  // The test's own folder is made current so that names beginning with ".\" lead into it. The
  // install folder is emptied because a missing file would otherwise be looked for there too.
  void SetUp() override {
    plat::headless_reset();
    ASSERT_TRUE(plat::set_current_folder(folder.path()));
    install_folder.clear();
  }
  // The install root outlives a test, so the one set by the fallback test is taken back here.
  void TearDown() override { plat::set_install_root(""); }
  // Reads the header of a file written from bytes: result, format, length.
  struct Read {
    // The reader answers 0 or 1, so -1 marks a file that was never opened and matches no expected
    // result.
    int result = -1;
    plat::WaveFormat format;
    std::uint32_t length = 0;
    std::int64_t position = 0;
  };
  Read read(const std::vector<std::uint8_t>& bytes) {
    folder.write("w.wav", bytes);
    Read r;
    plat::Hfile f = open_wave_file(".\\w.wav");
    EXPECT_NE(f, nullptr);
    if (f == nullptr) return r;
    r.result = read_wave_header(f, &r.format, &r.length);
    // Seeking by zero from the current place only reports where the header reader left the file;
    // it has to be done before the close.
    r.position = plat::file_seek(f, 0, plat::SEEK_FROM_CURRENT);
    plat::file_close(f);
    return r;
  }
  TempFolder folder;
};

gen::WaveRecipe base() { return constant_wave(100, 77); }  // 2205 frames, 4410 bytes

// Bytes go in low first whatever the host's order, as wave files need: put32 stores 200001
// (0x00030D41) as 41 0D 03 00. Nothing checks the range, so the caller must keep all the bytes
// inside the vector.
void put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
  b[at] = std::uint8_t(v & 0xFF);
  b[at + 1] = std::uint8_t(v >> 8);
}
void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  put16(b, at, std::uint16_t(v & 0xFFFF));
  put16(b, at + 2, std::uint16_t(v >> 16));
}

TEST_F(Waves, HeadersReadAndRefused) {
  struct Case {
    const char* name;
    std::function<std::vector<std::uint8_t>()> file;
    int result;
    std::uint32_t length;  // when read
  };
  // Changes the recipe before the file is generated, while `patched` damages the finished bytes,
  // so that a field can contradict the rest of the file. Both capture the change by value because
  // the returned function outlives the call.
  auto recipe_file = [](auto change) {
    return [change] {
      gen::WaveRecipe s = base();
      change(s);
      return gen::wave_file(s);
    };
  };
  auto patched = [](auto change) {
    return [change] {
      std::vector<std::uint8_t> b = gen::wave_file(base());
      change(b);
      return b;
    };
  };
  // The offsets below follow from the plain layout: the format chunk's length is at 16, its body
  // runs from 20 to 35, the data chunk's header from 36 to 43, and the samples start at 44.
  // Cutting at 30, 36 or 41 therefore ends the file in three different parts of the header.
  const std::vector<Case> cases = {
      {"upper case", recipe_file([](gen::WaveRecipe&) {}), 1, 4410},
      {"lower case",
       recipe_file([](gen::WaveRecipe& s) { s.riff_id = "riff", s.wave_id = "wave", s.data_id = "data"; }), 1, 4410},
      {"upper-case data", recipe_file([](gen::WaveRecipe& s) { s.data_id = "DATA"; }), 1, 4410},
      {"mixed-case RIFF", recipe_file([](gen::WaveRecipe& s) { s.riff_id = "Riff"; }), 0, 0},
      {"mixed-case WAVE", recipe_file([](gen::WaveRecipe& s) { s.wave_id = "Wave"; }), 0, 0},
      {"mixed-case data", recipe_file([](gen::WaveRecipe& s) { s.data_id = "Data"; }), 0, 0},
      {"a chunk between format and data", recipe_file([](gen::WaveRecipe& s) {
         // An odd length is the case in which RIFF asks for a pad byte after the chunk; the data
         // is found only if the reader steps over as many bytes as the file holds.
         s.extra_id = "LIST";
         s.extra_bytes.assign(27, 0xAB);
       }),
       1, 4410},
      {"18-byte format chunk", recipe_file([](gen::WaveRecipe& s) { s.fmt_length = 18; }), 1, 4410},
      {"40-byte format chunk", recipe_file([](gen::WaveRecipe& s) { s.fmt_length = 40; }), 1, 4410},
      {"14-byte format chunk", recipe_file([](gen::WaveRecipe& s) { s.fmt_length = 14; }), 0, 0},
      {"format chunk past the end", patched([](std::vector<std::uint8_t>& b) { put32(b, 16, 0x7FFFFFFF); }), 0, 0},
      {"data longer than the file", recipe_file([](gen::WaveRecipe& s) { s.data_length_field = 0xFFFFFFFF; }), 1,
       4410},
      {"a chunk longer than the file", recipe_file([](gen::WaveRecipe& s) {
         s.extra_id = "junk";
         s.extra_bytes.assign(8, 1);
       }),
       0, 0},
      {"8-bit stereo at 100 Hz",
       recipe_file([](gen::WaveRecipe& s) { s.bits = 8, s.channels = 2, s.rate = 100, s.frames = 10; }), 1, 20},
      {"200000 Hz", recipe_file([](gen::WaveRecipe& s) { s.rate = 200000, s.frames = 10; }), 1, 20},
      {"3 channels", patched([](std::vector<std::uint8_t>& b) { put16(b, gen::WAVE_CHANNELS_AT, 3); }), 0, 0},
      {"0 channels", patched([](std::vector<std::uint8_t>& b) { put16(b, gen::WAVE_CHANNELS_AT, 0); }), 0, 0},
      {"12 bits", patched([](std::vector<std::uint8_t>& b) { put16(b, gen::WAVE_BITS_AT, 12); }), 0, 0},
      {"99 Hz", patched([](std::vector<std::uint8_t>& b) { put32(b, gen::WAVE_RATE_AT, 99); }), 0, 0},
      {"200001 Hz", patched([](std::vector<std::uint8_t>& b) { put32(b, gen::WAVE_RATE_AT, 200001); }), 0, 0},
      {"ends before the data chunk", patched([](std::vector<std::uint8_t>& b) { b.resize(36); }), 0, 0},
      {"ends inside the format chunk", patched([](std::vector<std::uint8_t>& b) { b.resize(30); }), 0, 0},
      {"ends in the data chunk's header", patched([](std::vector<std::uint8_t>& b) { b.resize(41); }), 0, 0},
      {"data cut short", patched([](std::vector<std::uint8_t>& b) { b.resize(44 + 1000); }), 1, 1000},
      {"empty", [] { return std::vector<std::uint8_t>{}; }, 0, 0},
      {"data before any format",
       [] {
         std::vector<std::uint8_t> b = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'd', 'a', 't', 'a', 4, 0, 0, 0, 1, 2, 3, 4};
         return b;
       },
       0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> bytes = c.file();
    // The recipe has no field for a false length of the extra chunk, so it is patched here: the
    // chunk starts at 36 and its length follows the four-letter id. The case is picked by its
    // name, so renaming it means changing this string too.
    if (std::string(c.name) == "a chunk longer than the file")
      put32(bytes, 40, 0x7FFFFFF0);  // the junk chunk's length
    const Read r = read(bytes);
    EXPECT_EQ(r.result, c.result);
    // Length and format are compared only after a successful read; for a refused file the table's
    // length of 0 is just a filler.
    if (c.result == 1) {
      EXPECT_EQ(r.length, c.length);
      EXPECT_EQ(r.format.format_tag, 1);
      EXPECT_EQ(r.format.block_align, r.format.channels * r.format.bits_per_sample / 8);
      EXPECT_EQ(r.format.avg_bytes_per_sec, r.format.samples_per_sec * r.format.block_align);
      // The sum is made in 64 bits so that a huge length cannot wrap into a match. The file cut
      // short gives 44 + 1000 = 1044, its full size.
      EXPECT_EQ(std::uint64_t(r.position) + r.length, bytes.size());  // at the first data byte
    }
  }
}

// Random damage to a valid header never reads outside the file: either the
// header is refused or its data lies inside the file.
TEST_F(Waves, DamagedHeadersStayInsideTheFile) {
  // The fixed seed makes every run damage the same bytes, so a failing round can be repeated.
  std::mt19937 rng(12345);
  gen::WaveRecipe s = base();
  // With this chunk of 14 bytes the header is 58 bytes long, so damage to the first 64 bytes
  // reaches every header field and a few samples.
  s.extra_id = "LIST";
  s.extra_bytes.assign(6, 9);
  const std::vector<std::uint8_t> good = gen::wave_file(s);
  int read_ok = 0;
  for (int round = 0; round < 1000; ++round) {
    std::vector<std::uint8_t> b = good;
    const int changes = 1 + int(rng() % 4);
    // The damage comes before the cut: the vector still has its full length here, so an index up
    // to 63 is in range.
    for (int k = 0; k < changes; ++k) b[rng() % 64] = std::uint8_t(rng());
    if (rng() % 5 == 0) b.resize(rng() % b.size());
    const Read r = read(b);
    ASSERT_TRUE(r.result == 0 || r.result == 1);
    if (r.result == 1) {
      ++read_ok;
      // Less is allowed, unlike in the table test, because a damaged length may claim fewer bytes
      // than the file has.
      ASSERT_LE(std::uint64_t(r.position) + r.length, b.size()) << round;
      ASSERT_TRUE(r.format.channels == 1 || r.format.channels == 2);
      ASSERT_TRUE(r.format.bits_per_sample == 8 || r.format.bits_per_sample == 16);
    }
  }
  // If every round were refused, the checks inside the loop would never run and the test would
  // prove nothing.
  EXPECT_GT(read_ok, 0);
}

// Hostile files through the engine: nothing plays, nothing crashes.
TEST_F(Waves, TheEngineRefusesHostileFiles) {
  sound_started = 0;
  init_sound();
  std::vector<std::uint8_t> huge = gen::wave_file(base());
  // This is the data chunk's length. It is so near the 32-bit limit that adding the data's offset
  // of 44 would wrap to 28 and pass for a small size.
  put32(huge, 40, 0xFFFFFFF0);
  folder.write("huge.wav", huge);
  gen::WaveRecipe zero = base();
  zero.frames = 0;
  folder.write("zero.wav", gen::wave_file(zero));
  folder.write("junk.wav", std::vector<std::uint8_t>(100, 0x41));
  // The same files go through whole-file loading, streaming and looped streaming.
  for (std::uint32_t flags : {0u, unsigned(PLAY_STREAMED), unsigned(PLAY_STREAMED | PLAY_LOOP)}) {
    SCOPED_TRACE(flags);
    EXPECT_EQ(play_sound("junk.wav", 1, 0, flags), 0);
    EXPECT_EQ(play_sound("huge.wav", 2, 0, flags), 1);  // cut to the file
    stop_sound_key(2);
  }
  EXPECT_EQ(play_sound("zero.wav", 3, 0, 0), 0);  // no bytes, no buffer
  // Unlike a whole-file voice, the stream starts although the file has no bytes. The eight seconds
  // that follow put the streaming passes to work on a loop that never yields data; they must still
  // return.
  EXPECT_EQ(play_sound("zero.wav", 3, 0, PLAY_STREAMED | PLAY_LOOP), 1);
  plat::headless_advance(8000);
  shutdown_sound();
  sound_started = 0;
}

// A file missing as named is found in the install folder, silently.
TEST_F(Waves, FilesFallBackToTheInstallFolder) {
  TempFolder install;
  install.write("fx/only.wav", gen::wave_file(base()));
  plat::set_install_root(install.path());
  install_folder = "D:\\KSN";
  plat::Hfile f = open_wave_file(".\\fx\\only.wav");
  // The test's own folder holds no such file, so this open can succeed only through the install
  // folder.
  ASSERT_NE(f, nullptr);
  plat::file_close(f);
  EXPECT_EQ(open_wave_file(".\\fx\\none.wav"), nullptr);
  EXPECT_EQ(open_wave_file(""), nullptr);
  EXPECT_EQ(open_wave_file(nullptr), nullptr);
  // The log covers all four opens, so the three that fail must not have shown a message box
  // either.
  EXPECT_TRUE(plat::headless_box_log().empty());
}

}  // namespace
