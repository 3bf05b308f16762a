// The sound engine's wave reader: the input is the file. A header it takes
// must describe a playable format and leave its data, as cut, inside the file.
#include <cstdlib>
#include <vector>

#include "fuzz_support.h"
#include "sound/wave_reader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_init();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t n) {
  fuzz_write("fuzz.wav", data, n);
  plat::Hfile f = open_wave_file(".\\fuzz.wav");
  if (f == nullptr) std::abort();
  plat::WaveFormat format;
  std::uint32_t length = 0;
  if (read_wave_header(f, &format, &length) == 1) {
    if (format.block_align == 0 || format.avg_bytes_per_sec != format.samples_per_sec * format.block_align)
      std::abort();
    std::vector<std::uint8_t> samples(length);
    std::uint32_t done = 0;
    if (!plat::file_read(f, samples.data(), length, &done) || done != length) std::abort();
  }
  plat::file_close(f);
  return 0;
}
