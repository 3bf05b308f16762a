#include "app/data_files.h"

#include <cstring>
#include <string>
#include <string_view>

#include "app/error_boxes.h"
#include "app/folders.h"
#include "platform/files.h"
#include "resources/string_table.h"
#include "world/save_stream_io.h"

// The name is inserted as text: a "%" in a file name is never taken as a
// format.
std::string string_with_name(int id, std::string_view name) {
  const char* s = res::find_string(id);
  const std::string_view pattern = s ? s : "";
  const std::size_t at = pattern.find("%s");
  std::string text;
  text.reserve(pattern.size() + name.size());
  if (at == std::string_view::npos) {
    text.append(pattern);
  } else {
    text.append(pattern.substr(0, at)).append(name).append(pattern.substr(at + 2));
  }
  return text;
}

void report_unreadable_data_file(std::string_view name) {
  const std::string path(name);
  // A file only looked for (no call failed) is not there.
  plat::FileError why = plat::first_file_error();
  if (why == plat::FileError::none && !data_file_found(path)) why = plat::FileError::missing;
  const std::string text = string_with_name(21906, plat::shown_path(path));
  error_box_text(with_file_error(text.c_str(), why));
}

plat::Hfile open_data_file(const std::string& name) {
  plat::Hfile f = plat::file_open(name, plat::ACCESS_READ, plat::Disposition::open_existing);
  if (f == nullptr && !install_folder.empty())
    f = plat::file_open(install_folder + name, plat::ACCESS_READ, plat::Disposition::open_existing);
  return f;
}

bool data_file_found(const std::string& name) {
  return plat::file_exists(name) || (!install_folder.empty() && plat::file_exists(install_folder + name));
}

int read_data_file(const char* name, void* buffer, std::uint32_t count) {
  if (name == nullptr || name[0] == 0) {
    if (developer_mode == 2) {
      const char* s = res::find_string(21905);
      error_box(s ? s : "");
    }
    return 0;
  }
  plat::clear_file_error();
  plat::Hfile f = open_data_file(name);
  if (f == nullptr) {
    report_unreadable_data_file(name);
    return 0;
  }
  std::uint32_t done = 0;
  if (count > 0 && (buffer == nullptr || !plat::file_read(f, buffer, count, &done))) {
    plat::file_close(f);
    report_unreadable_data_file(name);
    return 0;
  }
  plat::file_close(f);
  return 1;
}

int read_data_record(const char* name, void* buffer, std::uint32_t size, std::uint32_t index) {
  if (name == nullptr || buffer == nullptr) return 0;
  plat::clear_file_error();
  std::string path = name;
  // Level data lives in the game folder, never in the install folder's copy.
  if (path.size() > 3 && path[3] == 'e') path = game_folder + path.substr(1);
  int h = plat::short_open(path, plat::SHORT_READ);
  if (h < 0 && !install_folder.empty()) h = plat::short_open(install_folder + path, plat::SHORT_READ);
  // A refused record leaves the caller a zeroed buffer, never stale bytes.
  auto* out = static_cast<unsigned char*>(buffer);
  if (h < 0) {
    std::memset(out, 0, size);
    report_unreadable_data_file(path);
    return 0;
  }
  // The offset is computed in 64 bits and must lie inside the file; what
  // the file does not hold of the record is zero.
  const std::uint64_t offset = std::uint64_t(size) * std::uint64_t(index);
  const std::int64_t file_size = plat::short_seek(h, 0, plat::SEEK_FROM_END);
  if (size == 0 || file_size < 0 || offset >= std::uint64_t(file_size) ||
      plat::short_seek(h, std::int64_t(offset), plat::SEEK_FROM_START) != std::int64_t(offset)) {
    plat::short_close(h);
    std::memset(out, 0, size);
    report_unreadable_data_file(path);
    return 0;
  }
  int got = plat::short_read(h, out, size);
  plat::short_close(h);
  if (got < 0) {
    std::memset(out, 0, size);
    report_unreadable_data_file(path);
    return 0;
  }
  if (std::uint32_t(got) < size) std::memset(out + got, 0, size - std::uint32_t(got));
  return 1;
}

std::int64_t read_data_bytes_quiet(const char* name, std::int64_t offset, void* buffer, std::uint32_t count) {
  if (name == nullptr || name[0] == 0 || offset < 0 || (buffer == nullptr && count > 0)) return -1;
  plat::Hfile f = open_data_file(name);
  if (f == nullptr) return -1;
  std::uint32_t done = 0;
  const std::int64_t size = plat::file_size(f);
  // Bytes past the end of the file are not there: the caller's buffer keeps them.
  if (size > offset && plat::file_seek(f, offset, plat::SEEK_FROM_START) == offset) {
    const std::int64_t left = size - offset;
    const std::uint32_t want = left < std::int64_t(count) ? std::uint32_t(left) : count;
    if (want > 0 && !plat::file_read(f, buffer, want, &done)) done = 0;
  }
  plat::file_close(f);
  return done;
}
