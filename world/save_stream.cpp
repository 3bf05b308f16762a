#include "world/save_stream.h"

#include <string>

#include "app/folders.h"
#include "app/main_windows.h"
#include "app/startup.h"
#include "net/squeezed_file.h"
#include "platform/files.h"
#include "platform/window.h"
#include "world/save_stream_io.h"

std::uint8_t save_format_version = 1;

namespace {

constexpr int busy_cursor = 166;
constexpr int arrow_cursor = 159;
constexpr std::size_t stream_file_limit = 8 * 1024 * 1024;

void set_view_cursor(int resource) {
  if (main_view_window) plat::set_class_cursor(main_view_window, plat::load_cursor(instance_handle, resource));
}

}  // namespace

int save_game_file(const char* path, std::uint8_t full) {
  if (!path) return 0;
  set_view_cursor(busy_cursor);
  int ok = 0;
  if (full) {
    stream_image image;
    if (encode_save_stream(1, image.bytes)) {
      const std::vector<std::uint8_t> packed = squeeze_bytes(image.bytes.data(), image.bytes.size());
      ok = write_stream_file(path, packed);
    }
  } else {
    ok = write_save_stream(path, 0);
  }
  set_view_cursor(arrow_cursor);
  return ok;
}

int load_game_file(const char* path, std::uint8_t full) {
  if (!path) return 0;
  std::vector<std::uint8_t> image;
  bool closed = true;
  if (!read_whole_file(path, stream_file_limit, image, &closed)) {
    // A file that is there but cannot be read is told (a link that leads
    // nowhere but round to itself too); a missing one is not.
    if (plat::first_file_error() != plat::FileError::missing || plat::file_exists(path)) report_load_failure(path);
    return 0;
  }
  save_format_version = 2;
  set_view_cursor(busy_cursor);
  const bool packed = full && std::int64_t(image.size()) < raw_save_threshold;
  int result = 0;
  if (!packed) {
    result = read_save_stream_bytes(image, full, packed, path, !closed);
  } else {
    // Expanded in memory (a scratch file would be one more write that can
    // fail, and one more file a refused load changes). A packed file cut
    // short or damaged in its runs is refused whole.
    std::vector<std::uint8_t> stream;
    bool whole = false;
    unsqueeze_bytes_into(image.data(), image.size(), stream, &whole, stream_file_limit);
    if (whole) {
      result = read_save_stream_bytes(stream, full, packed, path, !closed);
    } else {
      report_refused_stream();
    }
  }
  set_view_cursor(arrow_cursor);
  return result;
}
