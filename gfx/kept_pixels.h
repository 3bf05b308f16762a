// Pixel storage kept from one picture to the next. A fresh block the size of
// a picture (up to 32 MB) is faulted in page by page on every use, which
// cost more than decoding small files into it. Each user keeps its own
// storage; it grows to the largest picture seen and is never shrunk.
// While in use only the requested pixels are marked usable: the rest of the
// storage stays marked unread, so that a write past them is caught as one
// past a fresh block's end would be.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

#include "platform/unread_marks.h"

struct pixel_storage {
  std::unique_ptr<std::uint16_t[]> block;
  std::size_t capacity = 0;
};

class kept_pixels {
 public:
  // get() is null when the storage cannot grow to `pixels`.
  kept_pixels(pixel_storage& storage, std::size_t pixels) {
    if (pixels > storage.capacity) {
      storage.block.reset();
      storage.capacity = 0;
      storage.block.reset(new (std::nothrow) std::uint16_t[pixels]);
      if (!storage.block) return;
      storage.capacity = pixels;
      plat::mark_unread(storage.block.get(), pixels * sizeof(std::uint16_t));
    }
    pixels_ = storage.block.get();
    count_ = pixels;
    plat::mark_readable(pixels_, count_ * sizeof(std::uint16_t));
  }
  ~kept_pixels() {
    if (pixels_ != nullptr) plat::mark_unread(pixels_, count_ * sizeof(std::uint16_t));
  }
  kept_pixels(const kept_pixels&) = delete;
  kept_pixels& operator=(const kept_pixels&) = delete;

  std::uint16_t* get() const { return pixels_; }

 private:
  std::uint16_t* pixels_ = nullptr;
  std::size_t count_ = 0;
};
