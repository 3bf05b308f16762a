// Shots: the composed desktop, or any RGB picture, written as a PNG through libpng.
#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/files_internal.h"
#include "platform/png_file.h"
#include "platform/window.h"
#include "platform/wm_internal.h"

namespace plat::wm {

// Without the cursor the composed pixels go to the file as they are. With it they are copied
// first, because the reference leads to the compositor's own picture, which a shot must leave
// unchanged.
bool write_shot(const std::string& path, bool with_cursor) {
  const std::vector<std::uint32_t>& composed = composed_pixels();
  const int w = platform_config().desktop_width, h = platform_config().desktop_height;
  if (w <= 0 || h <= 0 || composed.size() < size_t(w) * size_t(h)) return false;
  if (!with_cursor) return write_png_rgb(path, composed.data(), w, h);
  // The cursor's picture over a copy, its hot spot on the pointer.
  std::vector<std::uint32_t> px(composed.begin(), composed.begin() + std::ptrdiff_t(size_t(w) * size_t(h)));
  Point at{};
  get_cursor_pos(&at);
  int hx = 0, hy = 0;
  const std::vector<std::uint8_t> picture = cursor_picture(cursor_resource(current_cursor()), &hx, &hy);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const std::uint32_t c = cursor_colour(picture[size_t(y) * 32 + size_t(x)]);
      const int dx = at.x - hx + x, dy = at.y - hy + y;
      // A zero colour is a transparent cursor pixel and leaves the desktop showing. The rest of
      // the test clips at the edges: with the pointer at x 3 and the hot spot at 5, columns 0 and
      // 1 fall on -2 and -1 and are skipped.
      if (c == 0 || dx < 0 || dy < 0 || dx >= w || dy >= h) continue;
      px[size_t(dy) * size_t(w) + size_t(dx)] = c & 0xFFFFFFu;
    }
  return write_png_rgb(path, px.data(), w, h);
}

}  // namespace plat::wm

namespace plat {

namespace {

// libpng's output goes straight to the file; a write that fails ends the
// picture (its reason noted).
void shot_write_bytes(png_structp png, png_bytep data, png_size_t size) {
  // png_error does not return: it reaches shot_error, whose jump lands at the setjmp in
  // write_png_rgb.
  if (!write_host_bytes(*static_cast<int*>(png_get_io_ptr(png)), data, size)) png_error(png, "write");
}
// Needed although empty: given a null flush function, libpng uses its own, which takes the io
// pointer for a FILE, while here it points to a descriptor.
void shot_flush_nothing(png_structp) {}
// Errors end the picture without a word on the error output.
void shot_error(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void shot_warning(png_structp, png_const_charp) {}

}  // namespace

bool write_png_rgb(const std::string& path, const std::uint32_t* px, int w, int h) {
  if (px == nullptr || w <= 0 || h <= 0) return false;
  int fd = -1;
  do {
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return note_file_failure(errno);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, shot_error, shot_warning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    ::close(fd);
    return false;
  }
  // Built before setjmp, so that a jump back does not skip its construction and the error return
  // still frees it.
  std::vector<png_byte> row(size_t(w) * 3);
  // Zero on the first pass; an error in a libpng call below comes back here with 1.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    ::close(fd);
    return false;
  }
  png_set_write_fn(png, &fd, shot_write_bytes, shot_flush_nothing);
  png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint32_t v = px[size_t(y) * size_t(w) + size_t(x)];
      // The casts keep the low 8 bits: 0x00123456 gives 0x12, 0x34, 0x56.
      row[size_t(x) * 3] = png_byte(v >> 16);
      row[size_t(x) * 3 + 1] = png_byte(v >> 8);
      row[size_t(x) * 3 + 2] = png_byte(v);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // A late write error can first show at close, so the picture counts as written only when that
  // succeeds.
  return ::close(fd) == 0 || note_file_failure(errno);
}

}  // namespace plat
