// A game folder for the image library's tests, and loading a file whole
// into a picture of its own size.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gfx/image_reader.h"
#include "platform/files.h"
#include "temp_folder.h"

struct loaded_picture {
  int result = 0;
  image_info info;
  std::vector<std::uint16_t> pixels;
  std::uint16_t at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(info.width) + std::size_t(x)]; }
};

// load_image with flag 1: the decoded picture at its own size.
inline loaded_picture load_whole(const char* name) {
  loaded_picture p;
  std::int32_t format = -1;
  if (!probe_image_file(name, &format, &p.info)) return p;
  std::uint16_t* buffer = nullptr;
  p.result = load_image(nullptr, 0, 0, name, nullptr, nullptr, IMAGE_NEW_BUFFER, &buffer);
  if (p.result && buffer) {
    p.pixels.assign(buffer, buffer + std::size_t(p.info.width) * std::size_t(p.info.height));
    free_image_buffer(buffer);
  }
  return p;
}

class ImageFolder : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(plat::set_current_folder(game.path())); }
  std::string host(const std::string& rel) const { return game / rel; }
  TempFolder game;
};

inline std::vector<std::uint8_t> le16_bytes(const std::vector<std::uint16_t>& px) {
  std::vector<std::uint8_t> b;
  for (std::uint16_t p : px) {
    b.push_back(std::uint8_t(p & 255));
    b.push_back(std::uint8_t(p >> 8));
  }
  return b;
}
