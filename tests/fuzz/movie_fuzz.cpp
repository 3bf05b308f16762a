// The movie reader: the input is an AVI file. It is opened, every frame (at
// most 600) is decoded and converted to 800 x 600 (and to palette indices
// when it has them), its sound is played into the headless device, and it
// is closed. A movie that opens must be within the limits. The game folder
// is kept in memory: the file is written anew for every input.
#include <array>
#include <cstdlib>
#include <vector>

#include "fuzz_support.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/media.h"
#include "platform/memory_files.h"

namespace {

std::vector<std::uint16_t> pixels(800 * 600);
std::vector<std::uint8_t> indices(800 * 600);

void put_movie(const std::uint8_t* data, std::size_t n) {
  plat::Hfile f = plat::file_open("fuzz.avi", plat::ACCESS_WRITE, plat::Disposition::create_always);
  if (f == nullptr) std::abort();
  std::uint32_t done = 0;
  if (n > 0 && (!plat::file_write(f, data, std::uint32_t(n), &done) || done != n)) std::abort();
  plat::file_close(f);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_init();
  plat::headless_reset();
  plat::use_memory_files(fuzz_folder());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t n) {
  put_movie(data, n);
  std::string why;
  plat::Media* m = plat::media_open(".\\fuzz.avi", &why);
  if (m == nullptr) {
    if (why.empty()) std::abort();
    return 0;
  }
  const plat::MediaInfo info = plat::media_info(m);
  if (info.width < 1 || info.width > plat::MEDIA_MAX_SIDE || info.height < 1 || info.height > plat::MEDIA_MAX_SIDE ||
      info.rate_den < 1 || info.rate_num < info.rate_den || std::int64_t(info.rate_num) > std::int64_t(plat::MEDIA_MAX_RATE) * info.rate_den)
    std::abort();
  plat::media_sound_start(m);
  std::array<std::uint8_t, 768> palette{};
  for (std::int64_t k = 0; k < 600; ++k) {
    const std::int64_t got = plat::media_decode_to(m, k);
    if (got > k) std::abort();
    if (plat::media_has_picture(m)) {
      if (!plat::media_picture_555(m, 800, 600, pixels.data(), 800)) std::abort();
      if (plat::media_picture_indexed(m) && !plat::media_picture_indexed8(m, 800, 600, indices.data(), 800, &palette))
        std::abort();
    }
    plat::headless_advance(100);
    plat::media_sound_pump(m);
    if (got < k) break;
  }
  plat::media_close(m);
  return 0;
}
