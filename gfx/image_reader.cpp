// Recognising picture files and loading them into 16-bit targets.
#include "gfx/image_reader.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "app/floating_windows.h"
#include "app/main_windows.h"
#include "gfx/file_bytes.h"
#include "gfx/image_blit.h"
#include "gfx/surfaces.h"
#include "platform/files.h"

namespace {

constexpr std::size_t probe_bytes = 69784;  // the largest header a test needs

std::string lower_extension(const char* name) {
  const std::string s = name;
  const std::size_t dot = s.rfind('.');
  std::string ext = dot == std::string::npos ? std::string() : s.substr(dot + 1);
  for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

int u16_at(const std::vector<std::uint8_t>& b, std::size_t at) { return b[at] | (b[at + 1] << 8); }

std::int32_t recognise(const std::vector<std::uint8_t>& head, const std::string& ext) {
  const std::size_t n = head.size();
  if (n >= 128 && head[0] == 10 && head[1] == 5) return IMAGE_PCX;
  if (n >= 18 && ext == "tga") return IMAGE_TGA;
  if (n >= 14 && head[0] == 'B' && head[1] == 'M') return IMAGE_BMP;
  if (n >= 16 && std::toupper(head[0]) == 'F' && std::toupper(head[1]) == 'L' && std::toupper(head[2]) == 'F' &&
      head[3] == 0)
    return IMAGE_FLF;
  if (n >= probe_bytes && ext == "sff") return IMAGE_SFF;
  if (ext == "vgk") return IMAGE_VGK;
  return IMAGE_RAW;
}

void fill_info(const std::vector<std::uint8_t>& head, std::int64_t file_size, std::int32_t format, image_info* info) {
  info->format = format;
  info->file_size = std::uint32_t(std::min<std::int64_t>(file_size, 0xFFFFFFFF));
  info->frame_width = info->frame_height = 32;
  info->frame_count = 1;
  switch (format) {
    case IMAGE_TGA:
      info->bits_per_pixel = head[16];
      info->width = u16_at(head, 12);
      info->height = u16_at(head, 14);
      break;
    case IMAGE_PCX:
      info->bits_per_pixel = head[3];
      info->width = u16_at(head, 66);
      info->height = std::int16_t(u16_at(head, 10)) + 1;
      break;
    case IMAGE_RAW:
      info->bits_per_pixel = 16;
      info->width = file_size <= 150000 ? 320 : 640;
      info->height = std::int32_t(std::min<std::int64_t>(file_size / info->width / 2, 0x7FFFFFFF));
      break;
    default:
      break;  // filled by their decoders' own probes once they exist
  }
  info->frames_per_row = info->width / 32;
}

bool usable_size(const image_info& info) {
  return info.width > 0 && info.height > 0 && std::int64_t(info.width) * info.height <= max_image_pixels;
}

}  // namespace

int probe_image_file(const char* name, std::int32_t* format, image_info* info) {
  if (name == nullptr) return 0;
  plat::Hfile f = plat::file_open(name, plat::ACCESS_READ, plat::Disposition::open_existing);
  if (f == nullptr) return 0;
  std::vector<std::uint8_t> head(probe_bytes);
  std::uint32_t done = 0;
  if (!plat::file_read(f, head.data(), std::uint32_t(head.size()), &done)) done = 0;
  head.resize(done);
  const std::int64_t size = plat::file_size(f);
  plat::file_close(f);
  const std::int32_t code = recognise(head, lower_extension(name));
  if (format) *format = code;
  if (info) fill_info(head, size < 0 ? 0 : size, code, info);
  return 1;
}

void free_image_buffer(std::uint16_t* buffer) { delete[] buffer; }

int load_image(std::uint16_t* target, int target_w, int target_h, const char* name, const plat::Rect* placement,
               const plat::Rect* clip, int flags, std::uint16_t** new_buffer) {
  image_info info;
  std::int32_t format = 0;
  if (!probe_image_file(name, &format, &info)) return 0;
  if (format != IMAGE_TGA) return 0;  // the other decoders are not built yet
  if (!usable_size(info)) return 0;
  const std::size_t pixels = std::size_t(info.width) * std::size_t(info.height);
  std::unique_ptr<std::uint16_t[]> decoded(new (std::nothrow) std::uint16_t[pixels]);
  if (!decoded) return 0;
  std::fill_n(decoded.get(), pixels, std::uint16_t(0x8000));

  std::vector<std::uint8_t> file;
  if (read_file_bytes(name, false, &file) != file_read_result::ok) return 0;
  info.file_data = file.data();
  info.file_size = std::uint32_t(file.size());
  info.pixels = decoded.get();
  if (!decode_tga(&info)) return 0;

  if (flags & IMAGE_NEW_BUFFER) {
    if (new_buffer) *new_buffer = decoded.release();
    return 1;
  }
  plat::Rect dest{0, 0, info.width, info.height};
  if (flags & IMAGE_STRETCH_TO_TARGET) dest = {0, 0, target_w, target_h};
  else if (placement) {
    dest = *placement;
    if (dest.right == 0 || dest.bottom == 0) dest = {dest.left, dest.top, dest.left + info.width, dest.top + info.height};
  }
  const plat::Rect target_rect{0, 0, target_w, target_h};
  blit_image_rect(target, &target_rect, nullptr, clip, dest, decoded.get(), plat::Rect{0, 0, info.width, info.height},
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
  const int result = load_image(bits, w, h, name, placement, clip, flags, &fresh);
  if ((flags & IMAGE_NEW_BUFFER) && result) {
    if (buffer_out) *buffer_out = fresh;
    else free_image_buffer(fresh);
  }
  return result;
}
