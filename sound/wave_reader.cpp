#include "sound/wave_reader.h"

#include <cstring>
#include <string>

#include "app/folders.h"

namespace {

std::uint32_t le32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint16_t le16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }

// An identifier in upper or lower case; mixed case is another identifier.
bool is_id(const std::uint8_t* p, const char* upper, const char* lower) {
  return std::memcmp(p, upper, 4) == 0 || std::memcmp(p, lower, 4) == 0;
}

bool read_exact(plat::Hfile f, void* buffer, std::uint32_t count) {
  std::uint32_t done = 0;
  return plat::file_read(f, buffer, count, &done) && done == count;
}

}  // namespace

plat::Hfile open_wave_file(const char* name) {
  if (name == nullptr || name[0] == 0) return nullptr;
  plat::Hfile f = plat::file_open(name, plat::ACCESS_READ, plat::Disposition::open_existing);
  if (f == nullptr && !install_folder.empty())
    f = plat::file_open(install_folder + (name + 1), plat::ACCESS_READ, plat::Disposition::open_existing);
  return f;
}

std::uint8_t wave_silence(const plat::WaveFormat& format) { return format.bits_per_sample == 8 ? 0x80 : 0; }

int read_wave_header(plat::Hfile f, plat::WaveFormat* format, std::uint32_t* data_length) {
  const std::int64_t size = plat::file_size(f);
  if (size < 0 || plat::file_seek(f, 0, plat::SEEK_FROM_START) != 0) return 0;
  plat::WaveFormat fmt;
  bool have_format = false;
  std::uint8_t chunk[8];
  if (!read_exact(f, chunk, 8)) return 0;
  for (;;) {
    if (is_id(chunk, "RIFF", "riff")) {
      // The RIFF length is not used; the form type is read as the next identifier.
      if (!read_exact(f, chunk, 8)) return 0;
      continue;
    }
    if (is_id(chunk, "WAVE", "wave")) {
      // The four bytes after "WAVE" name the format chunk; its length follows.
      std::uint8_t len[4];
      if (!read_exact(f, len, 4)) return 0;
      const std::uint32_t fmt_length = le32(len);
      std::uint8_t pcm[16];
      if (fmt_length < 16 || !read_exact(f, pcm, 16)) return 0;
      if (fmt_length > 16) {
        const std::int64_t at = plat::file_seek(f, 0, plat::SEEK_FROM_CURRENT);
        if (at < 0 || std::int64_t(fmt_length - 16) > size - at) return 0;
        if (plat::file_seek(f, std::int64_t(fmt_length - 16), plat::SEEK_FROM_CURRENT) < 0) return 0;
      }
      fmt.format_tag = 1;
      fmt.channels = le16(pcm + 2);
      fmt.samples_per_sec = le32(pcm + 4);
      fmt.bits_per_sample = le16(pcm + 14);
      have_format = true;
    } else if (is_id(chunk, "DATA", "data")) {
      if (!have_format) return 0;
      if ((fmt.channels != 1 && fmt.channels != 2) || (fmt.bits_per_sample != 8 && fmt.bits_per_sample != 16) ||
          fmt.samples_per_sec < plat::AUDIO_MIN_RATE || fmt.samples_per_sec > plat::AUDIO_MAX_RATE)
        return 0;
      fmt.block_align = std::uint16_t(fmt.channels * fmt.bits_per_sample / 8);
      fmt.avg_bytes_per_sec = fmt.samples_per_sec * fmt.block_align;
      const std::int64_t at = plat::file_seek(f, 0, plat::SEEK_FROM_CURRENT);
      if (at < 0) return 0;
      std::uint32_t length = le32(chunk + 4);
      if (std::int64_t(length) > size - at) length = std::uint32_t(size - at);
      if (format != nullptr) *format = fmt;
      if (data_length != nullptr) *data_length = length;
      return 1;
    } else {
      // Another chunk: skipped by its length, no pad byte; not past the end.
      const std::int64_t at = plat::file_seek(f, 0, plat::SEEK_FROM_CURRENT);
      const std::uint32_t skip = le32(chunk + 4);
      if (at < 0 || std::int64_t(skip) > size - at) return 0;
      if (plat::file_seek(f, std::int64_t(skip), plat::SEEK_FROM_CURRENT) < 0) return 0;
    }
    if (!read_exact(f, chunk, 8)) return 0;
  }
}
