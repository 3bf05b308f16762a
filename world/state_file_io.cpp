#include "app/error_boxes.h"
#include "platform/files.h"
#include "resources/string_table.h"
#include "ui/message_window.h"
#include "world/file_group.h"
#include "world/save_stream_io.h"

bool read_whole_file(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& out, bool* closed_ok) {
  plat::clear_file_error();
  if (closed_ok) *closed_ok = true;
  out.clear();
  plat::Hfile f = plat::file_open(path, plat::ACCESS_READ, plat::Disposition::open_existing);
  if (!f) return false;
  const std::int64_t size = plat::file_size(f);
  const std::size_t want = size <= 0 ? 0 : std::size_t(size) < limit ? std::size_t(size) : limit;
  out.assign(want, 0);
  std::uint32_t done = 0;
  bool ok = size >= 0;
  if (ok && want > 0) ok = plat::file_read(f, out.data(), std::uint32_t(want), &done);
  out.resize(done);
  const bool closed = plat::file_close(f);
  if (closed_ok) *closed_ok = closed;
  return ok;
}

void beside_name_into(const std::string& path, std::string& out) { out.assign(path).append(".new"); }

std::string beside_name(const std::string& path) {
  std::string name;
  beside_name_into(path, name);
  return name;
}

bool write_file_beside(const std::string& path, const std::uint8_t* data, std::size_t size, bool* created) {
  return write_temporary(beside_name(path), data, size, created);
}

bool write_temporary(const std::string& temp, const std::uint8_t* data, std::size_t size, bool* created) {
  plat::clear_file_error();
  if (created) *created = false;
  if (size > 0xFFFFFFFFu || (data == nullptr && size > 0)) return false;
  plat::Hfile f = plat::file_open(temp, plat::ACCESS_WRITE, plat::Disposition::create_always);
  if (!f) return false;
  if (created) *created = true;
  std::uint32_t done = 0;
  bool ok = size == 0 || (plat::file_write(f, data, std::uint32_t(size), &done) && done == size);
  ok = ok && plat::file_flush(f);
  ok = plat::file_close(f) && ok;
  if (!ok) plat::file_delete(temp);
  return ok;
}

bool replace_from_beside(const std::string& path) {
  const std::string temp = beside_name(path);
  if (keep_for_group(path) && plat::file_rename_over(temp, path)) return true;
  plat::file_delete(temp);
  return false;
}

bool write_whole_file(const std::string& path, const std::uint8_t* data, std::size_t size, bool* created) {
  return write_file_beside(path, data, size, created) && replace_from_beside(path);
}

std::string with_file_error(const char* text) {
  std::string out = text ? text : "";
  int reason = 0;
  switch (plat::first_file_error()) {
    case plat::FileError::disk_full: reason = 22001; break;
    case plat::FileError::io_error: reason = 22002; break;
    case plat::FileError::denied: reason = 22003; break;
    default: return out;
  }
  const char* sentence = res::find_string(reason);
  if (sentence) out.append(out.empty() ? "" : " ").append(sentence);
  return out;
}

void report_unsaved(int text_id) { error_box_text(with_file_error(res::find_string(text_id))); }

void report_state_message(int text_id, const std::string& title) {
  set_message_text(with_file_error(res::find_string(text_id)).c_str());
  set_message_title(title.c_str());
  show_message_box(10);
}
