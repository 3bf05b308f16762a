// Recognising picture files and loading them into 16-bit targets.
#include "gfx/image_reader.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/floating_windows.h"
#include "app/main_windows.h"
#include "gfx/byte_reader.h"
#include "gfx/file_bytes.h"
#include "gfx/image_blit.h"
#include "gfx/kept_pixels.h"
#include "gfx/surfaces.h"
#include "platform/files.h"
#include "platform/no_coverage.h"

namespace {

// Turns a picture file into 16-bit pixels. probe_image_file reads the start of the file, recognise
// picks the format and fill_info works out the size; load_image then checks that size, prepares a
// transparent buffer, reads the whole file and calls decode_image. The result is either blitted
// into the target or handed to the caller as a buffer. One image_info carries the state through
// these steps. A header that cannot be used is marked by a zero size, which usable_image_size
// refuses before pixel memory is taken.
std::string lower_extension(const char* name) {
  const std::string s = name;
  const std::size_t dot = s.rfind('.');
  std::string ext = dot == std::string::npos ? std::string() : s.substr(dot + 1);
  for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

// The order decides: the PCX signature wins over a "tga" extension, and raw takes what is left.
// The length tests also cover fill_info's reads: 128 bytes reach the PCX width at 66, and a full
// probe reaches the SFF count at 67652. BMP passes with 14 bytes, so fill_info tests for 54
// itself.
std::int32_t recognise(const std::uint8_t* head, std::size_t n, const std::string& ext) {
  if (n >= 128 && head[0] == 10 && head[1] == 5) return IMAGE_PCX;
  if (n >= 18 && ext == "tga") return IMAGE_TGA;
  if (n >= 14 && head[0] == 'B' && head[1] == 'M') return IMAGE_BMP;
  if (n >= 16 && std::toupper(head[0]) == 'F' && std::toupper(head[1]) == 'L' && std::toupper(head[2]) == 'F' &&
      head[3] == 0)
    return IMAGE_FLF;
  if (n >= image_probe_bytes && ext == "sff") return IMAGE_SFF;
  if (ext == "vgk") return IMAGE_VGK;
  return IMAGE_RAW;
}

// Sides outside what the reader takes leave the picture 0 x 0 (refused).
void set_size(image_info* info, std::int64_t w, std::int64_t h) {
  // The sides are compared in 64 bits before they are narrowed, and one bad side clears both:
  // 70000 x 10 becomes 0 x 0.
  const bool fits = w >= 0 && h >= 0 && w <= max_image_side && h <= max_image_side;
  info->width = fits ? std::int32_t(w) : 0;
  info->height = fits ? std::int32_t(h) : 0;
}

// Sheet-like formats: frames laid out per_row a row, with room for one or
// two spare rows of frames below.
void set_sheet(image_info* info, std::int64_t w, std::int64_t fw, std::int64_t fh, std::int64_t count,
               std::int64_t per_row) {
  info->frame_width = std::int32_t(fw);
  info->frame_height = std::int32_t(fh);
  info->frame_count = std::int32_t(count);
  info->frames_per_row = std::int32_t(per_row);
  // Callers make sure per_row is at least 1. With 10 frames a row and fh = 48, 25 frames give 2 *
  // 48 + 96 = 192, four rows with one spare; 20 frames also give 192, with two spare.
  set_size(info, w, (count / per_row) * fh + 2 * fh);
}

void fill_info(const std::uint8_t* head, std::size_t n, std::int64_t file_size, std::int32_t format,
               image_info* info) {
  info->format = format;
  info->file_size = std::uint32_t(std::min<std::int64_t>(file_size, 0xFFFFFFFF));
  info->frame_width = info->frame_height = 32;
  info->frame_count = 1;
  switch (format) {
    case IMAGE_TGA:
      info->bits_per_pixel = head[16];
      set_size(info, le16_at(head + 12), le16_at(head + 14));
      break;
    case IMAGE_PCX:
      info->bits_per_pixel = head[3];
      // The width is the row length in bytes, which is how decode_pcx lays out its rows. The
      // height is a signed last row plus one: 479 gives 480, and 0xFFFF gives -1 + 1 = 0, which is
      // refused later.
      set_size(info, le16_at(head + 66), std::int64_t(std::int16_t(le16_at(head + 10))) + 1);
      break;
    case IMAGE_BMP:
      if (n < 54) {  // no information header
        set_size(info, 0, 0);
        break;
      }
      info->bits_per_pixel = le16_at(head + 28);
      set_size(info, std::int32_t(le32_at(head + 18)), std::int32_t(le32_at(head + 22)));
      break;
    case IMAGE_FLF: {
      const std::int64_t count = le16_at(head + 6), fw = le16_at(head + 8), fh = le16_at(head + 10);
      if (fw == 0 || fh == 0) {
        set_size(info, 0, 0);
        return;
      }
      // A frame wider than the sheet gets a row of its own.
      const std::int64_t per_row = std::max<std::int64_t>(640 / fw, 1);
      // Frames 100 wide go 6 to a row on a 640-wide sheet; a frame 800 wide makes the sheet 800
      // wide with one per row.
      set_sheet(info, std::max<std::int64_t>(640, fw), fw, fh, count, per_row);
      return;
    }
    case IMAGE_SFF: {
      info->bits_per_pixel = 16;
      const std::int64_t cw = le32_at(head + 67644), ch = le32_at(head + 67648), count = le32_at(head + 67652);
      if (cw == 0 || cw > 640 || ch == 0 || ch > max_image_side || count > 256) {
        set_size(info, 0, 0);
        return;
      }
      set_sheet(info, 640, cw, ch, count, 640 / cw);
      return;
    }
    case IMAGE_VGK:
      // Without a sidecar: one 32 x 32 frame on a 640-wide sheet.
      info->bits_per_pixel = 16;
      set_size(info, 640, file_size / 1280);
      break;
    case IMAGE_RAW:
      info->bits_per_pixel = 16;
      // Raw data has no header, so the width is chosen from the length: 128000 bytes give 320 x
      // 200, and 614400 bytes give 640 x 480. The width is stored first because the height is
      // computed from it.
      info->width = file_size <= 150000 ? 320 : 640;
      set_size(info, info->width, file_size / info->width / 2);
      break;
    default: break;
  }
  // Only formats without their own sheet layout get here, counted in 32-pixel frames: 640 gives
  // 20. The sheet formats return earlier so that their per_row survives.
  info->frames_per_row = info->width / 32;
}

}  // namespace

std::int32_t probe_image_bytes(const std::uint8_t* head, std::size_t n, std::int64_t file_size, const char* name,
                               image_info* info) {
  // With no bytes the signature tests all fail, so the name alone decides, and the result can only
  // be VGK or raw.
  if (head == nullptr) n = 0;
  n = std::min(n, image_probe_bytes);
  const std::int32_t code = recognise(head, n, lower_extension(name ? name : ""));
  if (info) fill_info(head, n, file_size < 0 ? 0 : file_size, code, info);
  return code;
}

void apply_vgk_geometry(const std::uint8_t* vgd, std::size_t n, image_info* info) {
  info->bits_per_pixel = 16;
  if (vgd == nullptr || n < 8) {
    set_size(info, 0, 0);
    return;
  }
  const std::int64_t count = std::int16_t(le16_at(vgd)), fw = std::int16_t(le16_at(vgd + 2)),
                     fh = std::int16_t(le16_at(vgd + 4)), per_row = std::int16_t(le16_at(vgd + 6));
  if (count <= 0 || fw <= 0 || fh <= 0 || per_row <= 0) {
    set_size(info, 0, 0);
    return;
  }
  set_sheet(info, std::max<std::int64_t>(640, per_row * fw), fw, fh, count, per_row);
}

bool vgk_geometry_name(const char* sheet_name, char* out, std::size_t out_size) {
  const std::size_t len = sheet_name ? std::strlen(sheet_name) : 0;
  if (len == 0 || len + 1 > out_size) return false;
  std::memcpy(out, sheet_name, len + 1);
  out[len - 1] = 'd';
  return true;
}

int probe_image_file(const char* name, std::int32_t* format, image_info* info) {
  if (name == nullptr) return 0;
  plat::Hfile f = plat::file_open(name, plat::ACCESS_READ, plat::Disposition::open_existing);
  if (f == nullptr) return 0;
  // Only what the file holds of the first image_probe_bytes is read (a
  // zeroed block of them was most of a small picture's load).
  const std::int64_t size = plat::file_size(f);
  std::vector<std::uint8_t> head(std::size_t(std::clamp<std::int64_t>(size, 0, std::int64_t(image_probe_bytes))));
  std::uint32_t done = 0;
  // A failed read counts as no bytes; the file is still recognised by its name and size, and the
  // probe still returns 1.
  if (!head.empty() && !plat::file_read(f, head.data(), std::uint32_t(head.size()), &done)) done = 0;
  plat::file_close(f);
  image_info probed;
  const std::int32_t code = probe_image_bytes(head.data(), done, size, name, &probed);
  if (code == IMAGE_VGK) {
    std::vector<char> vgd_name(std::strlen(name) + 1);
    vgk_geometry_name(name, vgd_name.data(), vgd_name.size());
    plat::Hfile g = plat::file_open(vgd_name.data(), plat::ACCESS_READ, plat::Disposition::open_existing);
    // No sidecar leaves the default geometry in place, but one that opens and yields fewer than 8
    // bytes makes the picture 0 x 0.
    if (g != nullptr) {
      std::uint8_t vgd[10] = {};
      std::uint32_t got = 0;
      if (!plat::file_read(g, vgd, sizeof vgd, &got)) got = 0;
      plat::file_close(g);
      apply_vgk_geometry(vgd, got, &probed);
    }
  }
  if (format) *format = code;
  if (info) *info = probed;
  return 1;
}

bool usable_image_size(const image_info& info) {
  return info.width > 0 && info.height > 0 && info.width <= max_image_side && info.height <= max_image_side &&
         std::int64_t(info.width) * info.height <= max_image_pixels;
}

// A few pixels by hand, then copies of what is done, doubling: a buffer can
// hold millions of them.
KSN_NO_COVERAGE void fill_transparent(std::uint16_t* pixels, std::size_t n) {
  std::size_t done = std::min<std::size_t>(n, 64);
  for (std::size_t i = 0; i < done; ++i) pixels[i] = 0x8000;
  while (done < n) {
    // Never copying more than is already done keeps the two memcpy ranges apart. For n = 200 the
    // filled count goes 64, 128, then 200, the last copy being 72.
    const std::size_t k = std::min(done, n - done);
    std::memcpy(pixels + done, pixels, k * sizeof *pixels);
    done += k;
  }
}

std::uint16_t* new_image_buffer(const image_info& info) {
  if (!usable_image_size(info)) return nullptr;
  const std::size_t pixels = std::size_t(info.width) * std::size_t(info.height);
  std::uint16_t* b = new (std::nothrow) std::uint16_t[pixels];
  if (b != nullptr) fill_transparent(b, pixels);
  return b;
}

void free_image_buffer(std::uint16_t* buffer) { delete[] buffer; }

int decode_image(image_info* info) {
  if (info == nullptr || info->pixels == nullptr || !usable_image_size(*info)) return 0;
  switch (info->format) {
    case IMAGE_RAW: return decode_raw(info);
    case IMAGE_PCX: return decode_pcx(info);
    case IMAGE_TGA: return decode_tga(info);
    case IMAGE_FLF: return decode_flf(info);
    case IMAGE_VGK: return decode_vgk(info);
    case IMAGE_BMP: return decode_bmp(info);
    case IMAGE_SFF: return decode_sff(info);
    default: return 0;
  }
}

int decode_raw(image_info* info) {
  if (info->file_data == nullptr || info->pixels == nullptr) return 0;
  // The smaller of file and picture sets the count: a long file cannot run past the pixels, a
  // short one leaves the rest as filled, and an odd last byte is dropped.
  const std::size_t n = std::min<std::size_t>(info->file_size / 2,
                                              std::size_t(info->width) * std::size_t(info->height));
  for (std::size_t i = 0; i < n; ++i) info->pixels[i] = le16_at(info->file_data + 2 * i);
  return 1;
}

// The extension starts at the first dot here, while lower_extension takes the last: "a.b.tga"
// finds no match in this function but counts as "tga" when probed. Without a match, *format is
// left alone.
int format_from_extension(const char* name, std::int32_t* format) {
  if (name == nullptr) return 0;
  const char* dot = std::strchr(name, '.');
  if (dot == nullptr) return 0;
  static constexpr struct {
    const char* ext;
    std::int32_t code;
  } table[] = {{"tga", IMAGE_TGA}, {"pcx", IMAGE_PCX}, {"vgk", IMAGE_VGK},
               {"flf", IMAGE_FLF}, {"bmp", IMAGE_BMP}, {"sff", IMAGE_SFF}};
  for (const auto& e : table) {
    if (strcasecmp(dot + 1, e.ext) == 0) {
      if (format) *format = e.code;
      return 1;
    }
  }
  return 0;
}

int load_image(std::uint16_t* target, int target_w, int target_h, const char* name, const plat::Rect* placement,
               const plat::Rect* clip, int flags, std::uint16_t** new_buffer) {
  image_info info;
  std::int32_t format = 0;
  if (!probe_image_file(name, &format, &info)) return 0;
  if (!usable_image_size(info)) return 0;
  // A picture drawn at once is decoded into storage kept from one load to
  // the next; one the caller keeps, into a buffer of its own.
  const std::size_t pixels = std::size_t(info.width) * std::size_t(info.height);
  thread_local pixel_storage scratch_storage;
  std::optional<kept_pixels> scratch;
  // Owns the new buffer until release hands it over, so the failure returns below free it, as does
  // a caller that asks for a buffer but passes no new_buffer.
  std::unique_ptr<std::uint16_t[]> fresh;
  std::uint16_t* decoded = nullptr;
  if (flags & IMAGE_NEW_BUFFER) {
    fresh.reset(new_image_buffer(info));
    decoded = fresh.get();
  } else {
    scratch.emplace(scratch_storage, pixels);
    decoded = scratch->get();
    // The kept storage may still hold an earlier picture, and decoders leave pixels the file does
    // not give untouched, so it is cleared on each load.
    if (decoded != nullptr) fill_transparent(decoded, pixels);
  }
  if (decoded == nullptr) return 0;

  std::vector<std::uint8_t> file;
  if (read_file_bytes(name, false, &file) != file_read_result::ok) return 0;
  info.file_data = file.data();
  info.file_size = std::uint32_t(file.size());
  info.pixels = decoded;
  if (!decode_image(&info)) return 0;

  if (flags & IMAGE_NEW_BUFFER) {
    if (new_buffer) *new_buffer = fresh.release();
    return 1;
  }
  plat::Rect dest{0, 0, info.width, info.height};
  if (flags & IMAGE_STRETCH_TO_TARGET) dest = {0, 0, target_w, target_h};
  else if (placement) {
    dest = *placement;
    // A placement of {10, 20, 0, 0} with a 64 x 48 picture becomes {10, 20, 74, 68}. A zero in
    // either far side replaces both.
    if (dest.right == 0 || dest.bottom == 0)
      dest = {dest.left, dest.top, dest.left + info.width, dest.top + info.height};
  }
  const plat::Rect target_rect{0, 0, target_w, target_h};
  blit_image_rect(target, &target_rect, nullptr, clip, dest, decoded, plat::Rect{0, 0, info.width, info.height},
                  flags);
  return 1;
}

int load_image_into_window(int surface, std::uint16_t** buffer_out, const char* name, const plat::Rect* placement,
                           int flags) {
  const int w = surface_width(surface), h = surface_height(surface);
  std::uint16_t* bits = window_bits(surface);
  if (w <= 0 || h <= 0 || bits == nullptr) return 0;
  // The main view is never drawn beyond its client area.
  const plat::Rect client{0, 0, std::min(view_client_width, w), std::min(view_client_height, h)};
  const plat::Rect* clip = surface == surface_main_view ? &client : nullptr;
  std::uint16_t* fresh = nullptr;
  // The buffer comes back through a local pointer, not buffer_out itself, so that it can be freed
  // below when the caller gave nowhere to store it.
  const int result = load_image(bits, w, h, name, placement, clip, flags, &fresh);
  if ((flags & IMAGE_NEW_BUFFER) && result) {
    if (buffer_out) *buffer_out = fresh;
    else free_image_buffer(fresh);
  }
  return result;
}
