// The movie reader: the input is an AVI file. It is opened, every frame (at
// most 600) is decoded and converted, its sound is played into the headless
// device, and it is closed. A movie that opens must be within the limits.
// The game folder is kept in memory: the file is written anew for every
// input.
//
// Each frame is converted as one of the two programs would draw it: to
// 5-5-5, or to palette indices when it has them. The form changes from one
// frame to the next (a one-frame movie takes the one its input's length
// picks), so a movie of palette indices reaches both. The size all of a
// movie's frames are drawn at is picked from the input's length among the
// window's 800 x 600, the movie's own size, stretched, shrunk, stretched one
// way and shrunk the other, and a single pixel; odd sizes and a pitch wider
// than the picture among them. The conversions take the same paths at every
// size, and a whole window for every frame of every input was most of a
// short movie's time.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>

#include "fuzz_support.h"
#include "platform/headless.h"
#include "platform/media.h"
#include "platform/memory_files.h"
#include "platform/unread_marks.h"

namespace {

struct Dest {
  int w, h, pitch;
};

// The largest picture a pick gives: a movie's side stretched or shrunk is
// cut to a little more than the window's.
constexpr int MAX_W = 801, MAX_H = 601, MAX_PITCH = MAX_W + 1;

// The window for one input in 64 (at one in 16 its pixels were still most
// of what the conversions wrote); else one of the movie's own sizes, its
// pitch one pixel wider for half of the inputs.
Dest dest_for(const plat::MediaInfo& info, std::size_t n) {
  if (n % 64 == 0) return {800, 600, 800};
  const int w = info.width, h = info.height;
  Dest d{w, h, 0};
  switch (n % 8) {
    case 1: break;                                     // as it is
    case 2: d = {2 * w + 1, 3 * h / 2 + 1, 0}; break;  // stretched
    case 3: d = {w / 2 + 1, h / 3 + 1, 0}; break;      // shrunk
    case 4: d = {2 * w + 1, h / 2 + 1, 0}; break;      // wider, lower
    case 5: d = {w / 3 + 1, 2 * h + 1, 0}; break;      // narrower, higher
    case 6: d = {1, 1, 0}; break;                      // one pixel
    case 7: d = {w + 1, h - 1, 0}; break;              // a pixel wider, a row lower
    default: d = {w - 1, h + 1, 0}; break;             // a pixel narrower, a row higher
  }
  d.w = std::clamp(d.w, 1, MAX_W);
  d.h = std::clamp(d.h, 1, MAX_H);
  d.pitch = d.w + int(n % 16 >= 8);
  return d;
}

// One buffer of each form, of the largest picture, made once. While a
// picture is converted only its own bytes (up to its last pixel) are
// writable: a write past it is caught as past a fresh buffer of its size.
template <typename Pixel>
Pixel* picture_buffer() {
  static const std::unique_ptr<Pixel[]> buffer = [] {
    std::unique_ptr<Pixel[]> b(new Pixel[std::size_t(MAX_PITCH) * MAX_H]);
    plat::mark_unread(b.get(), std::size_t(MAX_PITCH) * MAX_H * sizeof(Pixel));
    return b;
  }();
  return buffer.get();
}

template <typename Pixel, typename Convert>
void convert(const Dest& d, Convert&& c) {
  Pixel* out = picture_buffer<Pixel>();
  const std::size_t bytes = (std::size_t(d.h - 1) * std::size_t(d.pitch) + std::size_t(d.w)) * sizeof(Pixel);
  plat::mark_readable(out, bytes);
  if (!c(out)) std::abort();
  plat::mark_unread(out, bytes);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_init();
  plat::headless_reset();
  plat::use_memory_files(fuzz_folder());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t n) {
  fuzz_put_file("fuzz.avi", data, n);
  std::string why;
  plat::Media* m = plat::media_open(".\\fuzz.avi", &why);
  if (m == nullptr) {
    if (why.empty()) std::abort();
    return 0;
  }
  const plat::MediaInfo info = plat::media_info(m);
  if (info.width < 1 || info.width > plat::MEDIA_MAX_SIDE || info.height < 1 || info.height > plat::MEDIA_MAX_SIDE ||
      info.rate_den < 1 || info.rate_num < info.rate_den ||
      std::int64_t(info.rate_num) > std::int64_t(plat::MEDIA_MAX_RATE) * info.rate_den)
    std::abort();
  const Dest d = dest_for(info, n);
  plat::media_sound_start(m);
  std::array<std::uint8_t, 768> palette{};
  for (std::int64_t k = 0; k < 600; ++k) {
    const std::int64_t got = plat::media_decode_to(m, k);
    if (got > k) std::abort();
    if (plat::media_has_picture(m)) {
      if (plat::media_picture_indexed(m) && (std::size_t(k) + n) % 2 == 1)
        convert<std::uint8_t>(d, [&](std::uint8_t* out) {
          return plat::media_picture_indexed8(m, d.w, d.h, out, d.pitch, &palette);
        });
      else
        convert<std::uint16_t>(d,
                               [&](std::uint16_t* out) { return plat::media_picture_555(m, d.w, d.h, out, d.pitch); });
    }
    plat::headless_advance(100);
    plat::media_sound_pump(m);
    if (got < k) break;
  }
  plat::media_close(m);
  return 0;
}
