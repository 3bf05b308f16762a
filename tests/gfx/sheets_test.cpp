// VGK sheets with and without their geometry, and FLF animations.
#include <gtest/gtest.h>

#include <string>

#include "gfx/flf.h"
#include "imagelib_fixture.h"
#include "tools/art/images.h"

namespace {

using Sheets = ImageFolder;

std::vector<std::uint8_t> vgd(int count, int fw, int fh, int per_row) {
  std::vector<std::uint8_t> b;
  for (int v : {count, fw, fh, per_row, 0}) {
    b.push_back(std::uint8_t(v & 255));
    b.push_back(std::uint8_t((v >> 8) & 255));
  }
  return b;
}

TEST_F(Sheets, WithoutGeometryOnlyTheFirstFrameIsPlaced) {
  std::vector<std::uint16_t> px(640 * 64);
  for (std::size_t i = 0; i < px.size(); ++i) px[i] = std::uint16_t(i & 0x7FFF);
  game.write("lone.vgk", le16_bytes(px));
  const loaded_picture p = load_whole("lone.vgk");
  ASSERT_EQ(p.result, 1);
  ASSERT_EQ(p.info.width, 640);
  ASSERT_EQ(p.info.height, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 640; ++x) {
      const std::uint16_t want = (x < 32 && y < 32) ? px[std::size_t(y * 32 + x)] : 0x8000;
      ASSERT_EQ(p.at(x, y), want) << x << "," << y;
    }
}

TEST_F(Sheets, GeometryLaysFramesOutInRows) {
  // 30 frames of 50 x 40, 12 a row; frame i holds i in its top bits.
  std::vector<std::uint16_t> px;
  for (int i = 0; i < 30; ++i)
    for (int k = 0; k < 50 * 40; ++k) px.push_back(std::uint16_t((i << 10) | (k % 1000)));
  game.write("s.vgk", le16_bytes(px));
  game.write("s.vgd", vgd(30, 50, 40, 12));
  const loaded_picture p = load_whole("s.vgk");
  ASSERT_EQ(p.result, 1);
  EXPECT_EQ(p.info.width, 640);
  EXPECT_EQ(p.info.height, 160);  // (30 / 12) x 40 + 2 x 40
  for (int i = 0; i < 30; ++i) {
    const int x0 = (i % 12) * 50, y0 = (i / 12) * 40;
    for (int k : {0, 49, 50 * 39, 50 * 40 - 1})
      EXPECT_EQ(p.at(x0 + k % 50, y0 + k / 50), px[std::size_t(i * 2000 + k)]) << i << " " << k;
  }
  EXPECT_EQ(p.at(600, 0), 0x8000);   // right of the twelfth frame
  EXPECT_EQ(p.at(300, 80), 0x8000);  // the spare row after frame 29
  // A row of frames wider than 640 widens the sheet.
  game.write("w.vgk", le16_bytes(std::vector<std::uint16_t>(4 * 200 * 10, 5)));
  game.write("w.vgd", vgd(4, 200, 10, 4));
  image_info info;
  std::int32_t format = 0;
  ASSERT_EQ(probe_image_file("w.vgk", &format, &info), 1);
  EXPECT_EQ(info.width, 800);
  EXPECT_EQ(info.height, 30);
}

// An FLF file from hand-made chunks.
struct chunk {
  int type;
  bool palette;
  std::vector<std::uint8_t> data;
};
std::vector<std::uint8_t> flf(int fw, int fh, const std::vector<chunk>& chunks) {
  std::vector<std::uint8_t> b = {
      'F', 'L', 'F', 0, 0, 0, std::uint8_t(chunks.size()), 0, std::uint8_t(fw), 0, std::uint8_t(fh), 0, 0, 0, 0, 0};
  for (const chunk& c : chunks) {
    const std::uint32_t n = std::uint32_t(c.data.size());
    b.insert(b.end(), {0, 0, 0, 0, std::uint8_t(c.type), std::uint8_t(c.palette ? 1 : 0), 0, 0, std::uint8_t(n & 255),
                       std::uint8_t(n >> 8), std::uint8_t(n >> 16), 0});
    b.insert(b.end(), c.data.begin(), c.data.end());
  }
  return b;
}
std::vector<std::uint8_t> words(std::initializer_list<int> v) {
  std::vector<std::uint8_t> b;
  for (int x : v) {
    b.push_back(std::uint8_t(x & 255));
    b.push_back(std::uint8_t((x >> 8) & 255));
  }
  return b;
}

TEST_F(Sheets, FlfFramesCarryTheFrameBeforeForward) {
  // Frames of 4 x 2 = 8 pixels, 160 a row.
  std::vector<std::uint8_t> palette_then_indices = words({});
  for (int i = 0; i < 256; ++i) {
    const std::vector<std::uint8_t> c = words({0x1000 + i});
    palette_then_indices.insert(palette_then_indices.end(), c.begin(), c.end());
  }
  for (int i = 0; i < 8; ++i) palette_then_indices.push_back(std::uint8_t(7 - i));
  const std::vector<chunk> chunks = {
      {FLF_SKIP_COPY, false, words({1, 2, 2, 0x11, 0x12})},        // skip 2, copy 2 onto a fresh frame
      {FLF_PIXELS, false, words({1, 2, 3, 4, 5})},                 // five pixels; the rest stays
      {FLF_PACKETS, false, words({2, 0, 0x2002, 9, 8, 3, 7})},     // 2 literals, then 7 three times
      {FLF_SKIP_COPY, false, words({2, 1, 1, 0x21, 3, 1, 0x22})},  // two packets
      {FLF_INDEXED, false, {1, 2, 3, 4, 5, 6, 7, 8}},              // no palette yet: black
      {FLF_INDEXED, true, palette_then_indices},                   // the palette chunk's colours
      {99, false, words({0x7777})},                                // unknown: as before
  };
  game.write("a.flf", flf(4, 2, chunks));
  const loaded_picture p = load_whole("a.flf");
  ASSERT_EQ(p.result, 1);
  ASSERT_EQ(p.info.frames_per_row, 160);
  const std::uint16_t k = 0x8000;
  const std::vector<std::vector<std::uint16_t>> want = {
      {k, k, 0x11, 0x12, k, k, k, k},
      {1, 2, 3, 4, 5, k, k, k},
      {9, 8, 7, 7, 7, k, k, k},
      {9, 0x21, 7, 7, 7, 0x22, k, k},
      {0, 0, 0, 0, 0, 0, 0, 0},
      {0x1007, 0x1006, 0x1005, 0x1004, 0x1003, 0x1002, 0x1001, 0x1000},
      {0x1007, 0x1006, 0x1005, 0x1004, 0x1003, 0x1002, 0x1001, 0x1000},
  };
  for (std::size_t i = 0; i < want.size(); ++i)
    for (int j = 0; j < 8; ++j) EXPECT_EQ(p.at(int(i) * 4 + j % 4, j / 4), want[i][std::size_t(j)]) << i << " " << j;
}

TEST_F(Sheets, GeneratedAnimationReadsBackFrameByFrame) {
  std::vector<std::vector<std::uint16_t>> frames;
  for (int i = 0; i < 20; ++i) frames.push_back(gen::flf_pattern_frame(40, 30, i));
  game.write("g.flf", gen::flf_file(40, 30, frames, {0, 1, 2, 64, 2, 1, 0, 2, 64, 64, 1, 2, 2, 2, 0, 1, 64, 2, 1, 0}));
  const loaded_picture p = load_whole("g.flf");
  ASSERT_EQ(p.result, 1);
  ASSERT_EQ(p.info.width, 640);
  ASSERT_EQ(p.info.height, 90);  // 16 a row: (20 / 16) x 30 + 60
  for (int i = 0; i < 20; ++i) {
    const int x0 = (i % 16) * 40, y0 = (i / 16) * 30;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x)
        ASSERT_EQ(p.at(x0 + x, y0 + y), frames[std::size_t(i)][std::size_t(y * 40 + x)]) << i << " " << x << "," << y;
  }
}

// Storage kept from one picture to the next (the frame being built, the
// picture drawn at once) starts each file transparent, whatever an earlier
// file left in it, on the drawing path and on the new-buffer path alike.
TEST_F(Sheets, EachFileStartsTransparentWhateverTheOneBeforeLeft) {
  std::vector<std::vector<std::uint16_t>> frames;
  for (int i = 0; i < 3; ++i) frames.push_back(gen::flf_pattern_frame(40, 30, i));
  game.write("big.flf", gen::flf_file(40, 30, frames, {0, 1, 2}));
  game.write("wide.flf", gen::flf_file(600, 3, {std::vector<std::uint16_t>(600 * 3, 0x2121)}, {0}));
  game.write("opaque.raw", gen::bytes(320 * 40 * 2, 0x21));
  // Frames of 4 x 2: two pixels of the first frame are set, nothing else.
  game.write("sparse.flf", flf(4, 2, {{FLF_SKIP_COPY, false, words({1, 2, 2, 0x11, 0x12})}}));
  game.write("header.flf", flf(4, 2, {}));
  auto want = [](const char* name, int x, int y) -> std::uint16_t {
    if (std::string(name) == "sparse.flf" && y == 0 && (x == 2 || x == 3)) return x == 2 ? 0x11 : 0x12;
    return 0x8000;
  };
  for (const char* before : {"", "big.flf", "wide.flf", "opaque.raw"})
    for (const char* name : {"sparse.flf", "header.flf"}) {
      if (*before != 0) ASSERT_EQ(load_whole(before).result, 1) << before;
      const loaded_picture p = load_whole(name);
      ASSERT_EQ(p.result, 1) << before << " " << name;
      ASSERT_EQ(p.info.width, 640);
      ASSERT_EQ(p.info.height, 4);  // no full row of frames, two spare rows of 2
      for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 640; ++x)
          ASSERT_EQ(p.at(x, y), want(name, x, y)) << before << " " << name << " " << x << "," << y;
      // Drawn at once: the transparent pixels leave the target as it was.
      if (*before != 0) {
        std::vector<std::uint16_t> target(640 * 40, 0x1234);
        ASSERT_EQ(load_image(target.data(), 640, 40, before, nullptr, nullptr, 0), 1) << before;
      }
      std::vector<std::uint16_t> target(700 * 6, 0x1234);
      ASSERT_EQ(load_image(target.data(), 700, 6, name, nullptr, nullptr, 0), 1) << before << " " << name;
      for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 700; ++x) {
          const std::uint16_t w = x < 640 && y < 4 && want(name, x, y) != 0x8000 ? want(name, x, y) : 0x1234;
          ASSERT_EQ(target[std::size_t(y * 700 + x)], w) << before << " " << name << " " << x << "," << y;
        }
    }
}

}  // namespace
