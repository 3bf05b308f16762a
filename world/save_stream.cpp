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

std::string scratch_stream() { return game_folder + "\\save.tmp"; }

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
  if (!read_whole_file(path, stream_file_limit, image, &closed)) return 0;
  save_format_version = 2;
  set_view_cursor(busy_cursor);
  const bool packed = full && std::int64_t(image.size()) < raw_save_threshold;
  bool read = true;
  if (packed) {
    // A failed expansion must not leave an older "save.tmp" to be read.
    bool expanded_closed = true;
    read = unsqueeze_file(path, scratch_stream().c_str()) &&
           read_whole_file(scratch_stream(), stream_file_limit, image, &expanded_closed);
    closed = closed && expanded_closed;
  }
  const int result = read ? read_save_stream_bytes(image, full, packed, path, !closed) : 0;
  set_view_cursor(arrow_cursor);
  return result;
}
