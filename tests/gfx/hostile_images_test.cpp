// Hostile picture files: cut, oversized, zero or negative sizes, huge
// counts. Each gives 0 with the target untouched, or a picture cut to its
// buffer; the sanitizer build watches every read and write.
#include <gtest/gtest.h>

#include <random>

#include "gfx/flf.h"
#include "gfx/image_writers.h"
#include "gfx/gfx_fixture.h"
#include "imagelib_fixture.h"
#include "tools/art/graphics.h"
#include "tools/art/images.h"

namespace {

using Hostile = ImageFolder;

// Writes the low byte first. Negative values come out in two's complement, so -32 becomes E0 FF.
// The vector must already reach at + 1.
void set16(gen::bytes& b, std::size_t at, int v) {
  b[at] = std::uint8_t(v & 255);
  b[at + 1] = std::uint8_t((v >> 8) & 255);
}
// Writes four bytes, low byte first; the vector must already reach at + 3.
void set32(gen::bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
}

// One file to load and the result expected for it. The extension in the name matters as well as
// the bytes, because some formats are known by it. An empty sidecar means that none is written.
struct hostile_case {
  std::string name;
  gen::bytes file;
  int result;
  gen::bytes sidecar = {};
};

// Loads each case into a view; a refused file leaves the view as it was.
void expect_results(TempFolder& game, const std::vector<hostile_case>& cases) {
  // Names differ within a test, so a sidecar written for one case is not found by a later one.
  for (const hostile_case& c : cases) {
    game.write(c.name, c.file);
    // The sidecar's name is the picture's with its last letter replaced: "ok.vgk" gets "ok.vgd".
    if (!c.sidecar.empty()) game.write(c.name.substr(0, c.name.size() - 1) + "d", c.sidecar);
    // A new view for each case, so the comparison with 0x1234 starts from a clean target. It
    // stands before the stretched load, which draws into the same view.
    FakeView view(64, 32, 64, 32);
    EXPECT_EQ(load_image_into_window(100, nullptr, c.name.c_str(), nullptr, 0), c.result) << c.name;
    if (c.result == 0) {
      EXPECT_EQ(view.back, std::vector<std::uint16_t>(view.back.size(), 0x1234)) << c.name;
    }
    // Stretched over the whole view as well.
    EXPECT_EQ(load_image_into_window(100, nullptr, c.name.c_str(), nullptr, IMAGE_STRETCH_TO_TARGET), c.result)
        << c.name;
  }
}

TEST_F(Hostile, BmpFiles) {
  const auto px = gen::tga_pattern(5, 3, 1);
  ASSERT_EQ(save_image(px.data(), 5, 3, "good.bmp", 0, IMAGE_BMP, 0, nullptr), 1);
  const gen::bytes good = game.read("good.bmp");
  // Copies the good file and changes the copy, so a case differs from a valid picture in just the
  // fields it names.
  auto with = [&](auto change) {
    gen::bytes b = good;
    change(b);
    return b;
  };
  // The offsets are those of the BMP headers: 10 for the start of the pixels, 18 for the width, 22
  // for the height and 28 for the bits per pixel. "cut.bmp" keeps 6 bytes after the 54 of the
  // headers, which is two pixels. 0xFFFFFFFB read as a signed width is -5.
  expect_results(game, {
                           {"cut.bmp", gen::bytes(good.begin(), good.begin() + 60),
                            1},  // rows past the file stay transparent
                           {"header.bmp", gen::bytes(good.begin(), good.begin() + 30), 0},  // no information header
                           {"offset.bmp", with([](gen::bytes& b) { set32(b, 10, 0xFFFFFFF0u); }), 0},
                           {"wide.bmp", with([](gen::bytes& b) { set32(b, 18, 70000); }), 0},
                           {"zero.bmp", with([](gen::bytes& b) { set32(b, 22, 0); }), 0},
                           {"negative.bmp", with([](gen::bytes& b) { set32(b, 18, 0xFFFFFFFBu); }), 0},
                           {"huge.bmp", with([](gen::bytes& b) {
                              // 60000 x 60000 is 3600000000 pixels, more than a signed 32-bit
                              // integer holds, so a size check done in that type would wrap.
                              set32(b, 18, 60000);
                              set32(b, 22, 60000);
                            }),
                            0},
                           {"tall.bmp", with([](gen::bytes& b) { set32(b, 22, 20000); }),
                            1},  // rows beyond the file stay transparent
                           {"depth.bmp", with([](gen::bytes& b) { b[28] = 8; }), 0},
                       });
}

TEST_F(Hostile, VgkSheetsAndSidecars) {
  // Room for 4 frames of 32 x 32 at 2 bytes a pixel, 8192 bytes in all.
  const gen::bytes sheet(4 * 32 * 32 * 2, 0x11);
  // Builds the 10-byte sidecar: frame count, frame width, frame height and frames per row, 16 bits
  // each, with the last two bytes left 0.
  auto vgd = [](int count, int fw, int fh, int per_row) {
    gen::bytes b(10, 0);
    set16(b, 0, count);
    set16(b, 2, fw);
    set16(b, 4, fh);
    set16(b, 6, per_row);
    return b;
  };
  // Refusal comes from the sidecar's numbers, not from missing pixels. "many.vgk" asks for 30000
  // frames of 32 bytes where the file holds 256, and still loads. "cut.vgk" ends at 3001 bytes,
  // halfway through a pixel.
  expect_results(game, {
                           {"ok.vgk", sheet, 1, vgd(4, 32, 32, 2)},
                           {"zero_count.vgk", sheet, 0, vgd(0, 32, 32, 2)},
                           {"zero_row.vgk", sheet, 0, vgd(4, 32, 32, 0)},  // a division by zero
                           {"negative.vgk", sheet, 0, vgd(4, -32, 32, 2)},
                           {"zero_height.vgk", sheet, 0, vgd(4, 32, 0, 2)},
                           {"short_vgd.vgk", sheet, 0, gen::bytes(5, 1)},
                           {"huge.vgk", sheet, 0, vgd(32767, 32767, 32767, 32767)},
                           {"many.vgk", sheet, 1, vgd(30000, 4, 4, 160)},  // frames past the file stay transparent
                           {"cut.vgk", gen::bytes(sheet.begin(), sheet.begin() + 3001), 1, vgd(4, 32, 32, 2)},
                           {"small.vgk", gen::bytes(100, 1), 0},  // not one frame's rows without a sidecar
                       });
}

TEST_F(Hostile, FlfAnimations) {
  std::vector<std::vector<std::uint16_t>> frames;
  for (int i = 0; i < 4; ++i) frames.push_back(gen::flf_pattern_frame(20, 10, i));
  const gen::bytes good = gen::flf_file(20, 10, frames, {0, 1, 2, 64});
  auto with = [&](auto change) {
    gen::bytes b = good;
    change(b);
    return b;
  };
  // The first chunk starts at 16: its type at 20, palette flag at 21, size at 24.
  gen::bytes packets(16, 0);
  // A bare 16-byte header: the mark, then 1 frame at offset 6, width 3 at 8 and height 2 at 10.
  packets[0] = 'F';
  packets[1] = 'L';
  packets[2] = 'F';
  set16(packets, 6, 1);
  set16(packets, 8, 3);
  set16(packets, 10, 2);
  // Twelve bytes of chunk header, then the 14 bytes of data that its size field announces. The
  // size is therefore honest, and it is the packets themselves that ask for more than the 6 pixels
  // of the frame.
  gen::bytes chunk = {
      0,    0,    0,    0,    FLF_PACKETS, 0, 0, 0,    14,   0, 0, 0, 0xFF,
      0xFF, 0xFF, 0xFF, 0xFF, 0x1F,        1, 0, 0xFF, 0x3F, 2, 0, 3, 0};  // runs and literals far past the frame
  packets.insert(packets.end(), chunk.begin(), chunk.end());
  // The same data under another chunk type sends the oversized counts through the other decoder.
  gen::bytes skips = packets;
  skips[20] = FLF_SKIP_COPY;
  // Only a zero width or height is refused; damage further in still gives 1. The chunk's data
  // starts at 28, and 28 + 0xFFFFFFF0 wraps to 12 in 32 bits, so "big_chunk.flf" would pass an
  // end-of-file check done by plain 32-bit addition. "many.flf" claims 65535 frames where the file
  // has 4.
  expect_results(game,
                 {
                     {"ok.flf", good, 1},
                     {"zero_width.flf", with([](gen::bytes& b) { set16(b, 8, 0); }), 0},
                     {"zero_height.flf", with([](gen::bytes& b) { set16(b, 10, 0); }), 0},
                     {"wide.flf", with([](gen::bytes& b) { set16(b, 8, 700); }), 1},  // a frame wider than the sheet
                     {"many.flf", with([](gen::bytes& b) { set16(b, 6, 65535); }), 1},
                     {"big_chunk.flf", with([](gen::bytes& b) { set32(b, 24, 0xFFFFFFF0u); }), 1},
                     {"short_palette.flf", with([](gen::bytes& b) {
                        // Sets the palette flag and declares a chunk of only 10 bytes.
                        b[21] = 1;
                        set32(b, 24, 10);
                      }),
                      1},
                     {"cut.flf", gen::bytes(good.begin(), good.begin() + 300), 1},
                     {"header.flf", gen::bytes(good.begin(), good.begin() + 16), 1},
                     {"packets.flf", packets, 1},
                     {"skips.flf", skips, 1},
                 });
}

TEST_F(Hostile, SffFonts) {
  // A header of 69784 bytes followed by 40 glyphs of 4 x 3 bytes. The count written below is 72
  // because it counts character codes, and the glyphs start at code 32: 72 - 32 = 40.
  gen::bytes good(69784 + 3 * 4 * 40, 7);
  // Clears the header and leaves the glyph bytes at 7.
  std::fill(good.begin(), good.begin() + 69784, 0);
  set32(good, 67644, 4);
  set32(good, 67648, 3);
  set32(good, 67652, 72);
  auto with = [&](auto change) {
    gen::bytes b = good;
    change(b);
    return b;
  };
  // A cell width of 0 would divide by zero when the 640-pixel sheet is split into cells, and 641
  // does not fit the sheet once. 257 is one more than the 256 codes of a byte. "cut.sff" keeps 30
  // glyph bytes, two and a half glyphs of 12.
  expect_results(game, {
                           {"ok.sff", good, 1},
                           {"zero_cell.sff", with([](gen::bytes& b) { set32(b, 67644, 0); }), 0},
                           {"zero_rows.sff", with([](gen::bytes& b) { set32(b, 67648, 0); }), 0},
                           {"wide_cell.sff", with([](gen::bytes& b) { set32(b, 67644, 641); }), 0},
                           {"tall_cell.sff", with([](gen::bytes& b) { set32(b, 67648, 0xFFFFFFFFu); }), 0},
                           {"many.sff", with([](gen::bytes& b) { set32(b, 67652, 257); }), 0},
                           {"cut.sff", gen::bytes(good.begin(), good.begin() + 69784 + 30),
                            1},  // glyphs past the file are left out
                       });
}

TEST_F(Hostile, PcxTgaAndRaw) {
  // Index 0xC5 has both top bits set, which PCX takes for a run count, so such a pixel has to be
  // stored behind a count of its own.
  gen::bytes pcx = gen::pcx_file(8, 4, std::vector<std::uint8_t>(32, 0xC5), gen::picture_palette());
  gen::bytes wide_pcx = pcx;
  // Offset 66 holds the bytes per line.
  set16(wide_pcx, 66, 0xFFFF);
  gen::bytes negative_pcx = pcx;
  set16(negative_pcx, 10, 0xFFFE);  // last row index -2
  gen::bytes runs_pcx = pcx;
  // Leaves the 128-byte header and the last 769 bytes, the palette and its marker, as they are.
  // The byte 0xFF means a run of 63, longer than the whole picture of 32 pixels.
  std::fill(runs_pcx.begin() + 128, runs_pcx.end() - 769, 0xFF);  // runs of 63 over rows of 8
  // A PCX needs 128 + 768 = 896 bytes for header and palette: 900 is enough to be accepted, 130 is
  // not. "one.raw" is one row of 320 pixels, 640 bytes, and one byte over.
  expect_results(game, {
                           {"ok.pcx", pcx, 1},
                           {"wide.pcx", wide_pcx, 1},  // 65535 a row: cut to what the file holds
                           {"negative.pcx", negative_pcx, 0},
                           {"runs.pcx", runs_pcx, 1},
                           {"cut.pcx", gen::bytes(pcx.begin(), pcx.begin() + 900), 1},
                           {"tiny.pcx", gen::bytes(pcx.begin(), pcx.begin() + 130), 0},
                           {"empty.raw", {}, 0},
                           {"one.raw", gen::bytes(641, 3), 1},
                       });
}

TEST_F(Hostile, RandomFilesOfEveryFormatStayInTheirBuffers) {
  // A fixed seed gives the same files on each run, so a failure can be repeated.
  std::mt19937 rng(15);
  std::vector<std::vector<std::uint16_t>> frames;
  for (int i = 0; i < 3; ++i) frames.push_back(gen::flf_pattern_frame(12, 6, i));
  const auto px = gen::tga_pattern(9, 5, 2);
  ASSERT_EQ(save_image(px.data(), 9, 5, "seed.bmp", 0, IMAGE_BMP, 0, nullptr), 1);
  const std::vector<std::pair<std::string, gen::bytes>> seeds = {
      {"r.flf", gen::flf_file(12, 6, frames, {0, 2, 64})},
      {"r.bmp", game.read("seed.bmp")},
      {"r.pcx", gen::pcx_file(9, 5, gen::pcx_pattern(9, 5), gen::picture_palette())},
  };
  for (int round = 0; round < 60; ++round) {
    for (const auto& [name, seed] : seeds) {
      gen::bytes b = seed;
      const int flips = 1 + int(rng() % 6);
      // The bytes are changed before the cut, because the cut may leave an empty file and rng() %
      // b.size() would then divide by zero.
      for (int i = 0; i < flips; ++i) b[rng() % b.size()] = std::uint8_t(rng());
      if (rng() % 4 == 0) b.resize(rng() % b.size());
      game.write(name, b);
      FakeView view(64, 32, 64, 32);
      // Left runs from -40 to 39 and top from -20 to 19 in a 64 x 32 view, while the last two
      // values may be zero and the third negative. Odd rounds use this rectangle, even ones pass
      // null.
      const plat::Rect place{int(rng() % 80) - 40, int(rng() % 40) - 20, int(rng() % 120) - 20, int(rng() % 60)};
      // Both 0 and 1 are accepted, since a damaged file may be refused or drawn in part; what
      // matters is that nothing is touched outside the buffers.
      EXPECT_LE(load_image_into_window(100, nullptr, name.c_str(), round % 2 ? &place : nullptr, 0), 1);
    }
  }
}

}  // namespace
