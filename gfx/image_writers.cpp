// The picture writers and the save entry points.
#include "gfx/image_writers.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "gfx/sff_font.h"
#include "gfx/sheet_frames.h"

namespace {

using byte_buffer = std::vector<std::uint8_t>;

// Lays out each picture or font file in memory as little-endian bytes, then sends it through an
// open handle. write_image collects the settings from its arguments and the tag list, trims the
// frame grid to the sheet and picks the writer; the save functions add the opening and closing of
// the file. The picture writers check the picture before they allocate or write, so a refused
// picture puts no bytes in the file. Creating the file comes first, though, so a failed save still
// leaves a new or emptied file behind.
void put16(std::uint8_t* p, std::uint32_t v) {
  p[0] = std::uint8_t(v & 255);
  p[1] = std::uint8_t((v >> 8) & 255);
}
void image_put32(std::uint8_t* p, std::uint32_t v) {
  put16(p, v & 0xFFFF);
  put16(p + 2, v >> 16);
}

// The platform call takes a 32-bit count, so larger buffers go out in pieces of at most 1 GB. A
// short write counts as failure, and n = 0 succeeds without a call.
bool write_all(plat::Hfile file, const std::uint8_t* bytes, std::size_t n) {
  while (n > 0) {
    const std::uint32_t chunk = std::uint32_t(std::min<std::size_t>(n, 1u << 30));
    std::uint32_t done = 0;
    if (!plat::file_write(file, bytes, chunk, &done) || done != chunk) return false;
    bytes += chunk;
    n -= chunk;
  }
  return true;
}

// A zeroed buffer of n bytes, empty when the memory cannot be had.
byte_buffer buffer_of(std::uint64_t n) {
  byte_buffer b;
  // Refused sizes and failed allocations both come back empty, as does n = 0, so a caller for
  // which zero bytes is valid must tell the cases apart itself.
  if (n > std::uint64_t(4) * max_image_pixels) return b;
  try {
    b.assign(std::size_t(n), 0);
  } catch (const std::bad_alloc&) {
    b.clear();
  }
  return b;
}

// Bounds the sides only. That pixels really holds width * height values is the caller's duty.
bool picture_ok(const image_info& info) {
  return info.pixels != nullptr && info.width > 0 && info.height > 0 && info.width <= max_image_side &&
         info.height <= max_image_side;
}

// -1 marks a value no tag supplied; 0 counts as given and is left to the writer to judge.
bool frames_given(const image_info& info) {
  return info.frame_width != -1 && info.frame_height != -1 && info.frame_count != -1 && info.frames_per_row != -1;
}

int write_to_new_file(const char* name, int (*writer)(plat::Hfile, const image_info&), const image_info& info) {
  if (name == nullptr) return 0;
  plat::Hfile f = plat::file_open(name, plat::ACCESS_WRITE, plat::Disposition::create_always);
  if (f == nullptr) return 0;
  const int result = writer(f, info);
  plat::file_close(f);
  return result;
}

}  // namespace

int write_tga(plat::Hfile file, const image_info& info) {
  if (!picture_ok(info)) return 0;
  const std::uint64_t pixels = std::uint64_t(info.width) * std::uint64_t(info.height);
  // 18 header bytes and 2 per pixel, so a 2 x 2 picture takes 26. Header fields not set below rely
  // on the buffer being zeroed.
  byte_buffer b = buffer_of(18 + 2 * pixels);
  if (b.empty()) return 0;
  b[2] = 2;  // uncompressed true colour
  put16(&b[12], std::uint32_t(info.width));
  put16(&b[14], std::uint32_t(info.height));
  b[16] = 16;
  b[17] = 0x20;  // rows top to bottom
  for (std::uint64_t i = 0; i < pixels; ++i) put16(&b[18 + 2 * i], info.pixels[i]);
  return write_all(file, b.data(), b.size()) ? 1 : 0;
}

int write_bmp(plat::Hfile file, const image_info& info) {
  if (!picture_ok(info)) return 0;
  // Rows padded to 4 bytes and the true file size, as other programs expect.
  const std::uint64_t row = (3 * std::uint64_t(info.width) + 3) & ~std::uint64_t(3);
  // For width 5, row is 15 + 3 = 18 rounded down to 16: one padding byte, left zero.
  const std::uint64_t pixel_bytes = row * std::uint64_t(info.height);
  // The header stores the file size in 32 bits, so a larger total could not be recorded.
  if (pixel_bytes + 54 > 0xFFFFFFFFu) return 0;
  byte_buffer b = buffer_of(54 + pixel_bytes);
  if (b.empty()) return 0;
  b[0] = 'B';
  b[1] = 'M';
  image_put32(&b[2], std::uint32_t(pixel_bytes + 54));
  image_put32(&b[10], 54);
  image_put32(&b[14], 40);
  image_put32(&b[18], std::uint32_t(info.width));
  image_put32(&b[22], std::uint32_t(info.height));
  put16(&b[26], 1);
  put16(&b[28], 24);
  image_put32(&b[34], std::uint32_t(pixel_bytes));
  for (std::int32_t y = 0; y < info.height; ++y) {
    // A positive BMP height means the bottom row is stored first: with height 3, y = 0 reads
    // source row 2.
    const std::uint16_t* src = info.pixels + std::ptrdiff_t(info.height - 1 - y) * info.width;
    std::uint8_t* dst = &b[54 + row * std::uint64_t(y)];
    for (std::int32_t x = 0; x < info.width; ++x) {
      const std::uint16_t p = src[x];
      // Blue comes first in the file. Each 5-bit channel moves to the top of its byte, so 31
      // becomes 248, and bit 15 is dropped.
      dst[3 * x] = std::uint8_t((p & 31) << 3);
      dst[3 * x + 1] = std::uint8_t(((p >> 5) & 31) << 3);
      dst[3 * x + 2] = std::uint8_t(((p >> 10) & 31) << 3);
    }
  }
  return write_all(file, b.data(), b.size()) ? 1 : 0;
}

int write_vgk(plat::Hfile file, const image_info& info) {
  if (!picture_ok(info) || !sheet_geometry_fits(info)) return 0;
  const std::int64_t fw = info.frame_width, fh = info.frame_height;
  byte_buffer b = buffer_of(std::uint64_t(info.frame_count) * std::uint64_t(fw * fh) * 2);
  // A sheet of zero frames is valid and gives an empty file; an empty buffer is an error only when
  // frames were expected.
  if (b.empty() && info.frame_count > 0) return 0;
  std::uint8_t* out = b.data();
  for (std::int32_t i = 0; i < info.frame_count; ++i) {
    const std::uint16_t* frame = sheet_frame(info, i);
    // Source rows step by the sheet's width, while the output packs each frame tightly, one after
    // another.
    for (std::int64_t r = 0; r < fh; ++r)
      for (std::int64_t c = 0; c < fw; ++c, out += 2) put16(out, frame[r * info.width + c]);
  }
  return write_all(file, b.data(), b.size()) ? 1 : 0;
}

int write_vgk_geometry(plat::Hfile file, const image_info& info) {
  const std::int32_t values[4] = {info.frame_count, info.frame_width, info.frame_height, info.frames_per_row};
  std::uint8_t b[10] = {};
  for (int i = 0; i < 4; ++i) {
    if (values[i] < -32768 || values[i] > 32767) return 0;  // the sidecar holds 16-bit values
    // Negative values keep their two's complement form: -1 is stored as FF FF. Four values fill 8
    // bytes; the last two stay zero.
    put16(b + 2 * i, std::uint32_t(values[i]) & 0xFFFF);
  }
  return write_all(file, b, sizeof b) ? 1 : 0;
}

int write_sff(plat::Hfile file, const image_info& info) {
  if (info.frame_height > std::int32_t(sff_max_cell_height) || info.frame_count > sff_max_glyphs) return 0;
  if (!picture_ok(info) || !sheet_geometry_fits(info)) return 0;
  const std::vector<std::uint8_t> glyphs = sheet_to_glyph_bytes(info);
  // As in write_vgk, no glyph bytes is a failure only when there are frames.
  if (glyphs.empty() && info.frame_count > 0) return 0;
  const std::vector<std::uint8_t> header = encode_sff_header(sff_font_header);
  return write_all(file, header.data(), header.size()) && write_all(file, glyphs.data(), glyphs.size()) ? 1 : 0;
}

int write_flf(plat::Hfile file, const image_info& info) { return 0; }

int write_image(plat::Hfile file, const std::uint16_t* pixels, int width, int height, int unused, std::int32_t format,
                int flags, const image_tag* tags) {
  image_info info;
  info.width = width;
  info.height = height;
  info.bits_per_pixel = 16;
  info.format = format;
  info.pixels = const_cast<std::uint16_t*>(pixels);  // the writers only read the picture
  info.frame_width = info.frame_height = info.frame_count = info.frames_per_row = -1;
  image_info* settings = nullptr;
  if ((flags & IMAGE_WITH_TAGS) && tags != nullptr) {
    // The list must end with IMAGE_TAG_END, as nothing else stops the loop. A repeated tag
    // overrides the earlier one, and unknown tags are skipped.
    for (const image_tag* t = tags; t->tag != IMAGE_TAG_END; ++t) {
      switch (t->tag) {
        case IMAGE_TAG_FRAME_WIDTH: info.frame_width = t->value; break;
        case IMAGE_TAG_FRAME_HEIGHT: info.frame_height = t->value; break;
        case IMAGE_TAG_FRAME_COUNT: info.frame_count = t->value; break;
        case IMAGE_TAG_FRAMES_PER_ROW: info.frames_per_row = t->value; break;
        case IMAGE_TAG_SETTINGS: settings = t->settings; break;
        default: break;
      }
    }
  }
  // Frames must lie on the sheet: a row wider than the sheet loses frames at
  // its end, and frames below the sheet are dropped.
  if (info.frames_per_row > 0 && info.frame_width > 0) {
    // With width 100 and frames 30 wide, 4 per row becomes 3. A frame wider than the sheet gives
    // 0, which skips the row check below.
    if (std::int64_t(info.frames_per_row) * info.frame_width > width) info.frames_per_row = width / info.frame_width;
    if (info.frames_per_row > 0 && info.frame_height > 0 && info.frame_count > 0) {
      // Rounds up to count a part-filled last row: 10 frames at 3 per row need 4 rows. At 30 high
      // on a sheet of 100 only 3 rows fit, so the count drops to 9.
      const std::int64_t rows = (std::int64_t(info.frame_count) + info.frames_per_row - 1) / info.frames_per_row;
      if (rows * info.frame_height > height) info.frame_count = (height / info.frame_height) * info.frames_per_row;
    }
  }
  // Copied after trimming and before writing, so the caller gets the values in effect even when
  // the writer fails.
  if (settings) *settings = info;
  switch (format) {
    case IMAGE_TGA: return write_tga(file, info);
    case IMAGE_BMP: return write_bmp(file, info);
    case IMAGE_FLF: return frames_given(info) ? write_flf(file, info) : 0;
    case IMAGE_VGK: return frames_given(info) ? write_vgk(file, info) : 0;
    case IMAGE_SFF: return frames_given(info) ? write_sff(file, info) : 0;
    default: return 0;  // raw, PCX and unknown codes have no writer
  }
}

int save_image(const std::uint16_t* pixels, int width, int height, const char* name, int unused, std::int32_t format,
               int flags, const image_tag* tags) {
  if (name == nullptr) return 0;
  plat::Hfile f = plat::file_open(name, plat::ACCESS_WRITE, plat::Disposition::create_always);
  if (f == nullptr) return 0;
  const int result = write_image(f, pixels, width, height, unused, format, flags, tags);
  plat::file_close(f);
  return result;
}

// These forms pass info on as it stands, without the trimming and the frames_given test that
// write_image applies.
int save_tga(const char* name, const image_info& info) { return write_to_new_file(name, write_tga, info); }
int save_vgk(const char* name, const image_info& info) { return write_to_new_file(name, write_vgk, info); }
int save_vgk_geometry(const char* name, const image_info& info) {
  return write_to_new_file(name, write_vgk_geometry, info);
}
int save_flf(const char* name, const image_info& info) { return write_to_new_file(name, write_flf, info); }
