/*
 * Reads and writes whole state files and words the messages shown when that fails. A write goes to
 * a temporary beside the name, is flushed and closed, and only then renamed over the old file,
 * which keep_for_group has seen first. Reads and temporary writes clear the recorded file error at
 * their start, so the message functions, called afterwards, turn the failure of the latest
 * operation into a sentence from the string table.
 */
#include <string_view>

#include "app/data_files.h"
#include "app/error_boxes.h"
#include "app/main_windows.h"
#include "app/window_caption.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "resources/string_table.h"
#include "ui/message_window.h"
#include "world/file_group.h"
#include "world/save_stream_io.h"

// Reads at most `limit` bytes, and a longer file is cut without an error: 250 bytes with a limit
// of 100 give 100 and true. A caller that must notice a longer file passes its expected size plus
// one.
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
  // Cuts the buffer to the bytes that really arrived, so a short read leaves no zero padding at
  // the end.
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

// `created` tells a temporary that could not be opened (false) from one that opened and then
// failed (true). Whatever fails after the opening, the temporary is deleted before the return.
bool write_temporary(const std::string& temp, const std::uint8_t* data, std::size_t size, bool* created) {
  plat::clear_file_error();
  if (created) *created = false;
  // The write call takes a 32-bit count; a larger size would be cut by the cast below.
  if (size > 0xFFFFFFFFu || (data == nullptr && size > 0)) return false;
  plat::Hfile f = plat::file_open(temp, plat::ACCESS_WRITE, plat::Disposition::create_always);
  if (!f) return false;
  if (created) *created = true;
  std::uint32_t done = 0;
  bool ok = size == 0 || (plat::file_write(f, data, std::uint32_t(size), &done) && done == size);
  ok = ok && plat::file_flush(f);
  // The close stands first in the && so that the handle is closed even when the write or flush has
  // failed.
  ok = plat::file_close(f) && ok;
  if (!ok) plat::file_delete(temp);
  return ok;
}

bool replace_from_beside(const std::string& path) {
  const std::string temp = beside_name(path);
  // The old file is kept for the group before the rename replaces it; if that is refused, the
  // rename is not tried and the old file stays.
  if (keep_for_group(path) && plat::file_rename_over(temp, path)) return true;
  plat::file_delete(temp);
  return false;
}

bool write_whole_file(const std::string& path, const std::uint8_t* data, std::size_t size, bool* created) {
  return write_file_beside(path, data, size, created) && replace_from_beside(path);
}

namespace {

// The sentence of the string table that says why a file call failed; 0 for
// none.
int state_file_reason_id(plat::FileError why) {
  switch (why) {
    case plat::FileError::none: return 0;
    case plat::FileError::disk_full: return 22001;
    case plat::FileError::io_error: return 22002;
    case plat::FileError::denied: return 22003;
    case plat::FileError::read_only: return 22020;
    case plat::FileError::missing: return 22021;
    case plat::FileError::is_folder: return 22022;
    case plat::FileError::not_folder: return 22023;
    case plat::FileError::name_too_long: return 22024;
    case plat::FileError::too_many_open: return 22025;
    case plat::FileError::link_loop: return 22028;
    case plat::FileError::other: break;
  }
  // Without a more exact reason, 22027 is used when there is an error number to show, else 22026.
  return plat::first_file_error_number() != 0 ? 22027 : 22026;
}

}  // namespace

// Appends the reason to the text: "Not saved" becomes "Not saved. " and the sentence. With no
// error, or no such string in the table, the text comes back unchanged; a null text counts as
// empty.
std::string with_file_error(const char* text, plat::FileError why) {
  std::string out = text ? text : "";
  const int id = state_file_reason_id(why);
  const char* sentence = id != 0 ? res::find_string(id) : nullptr;
  if (!sentence) return out;
  std::string reason = sentence;
  if (const std::size_t at = reason.find("%s"); at != std::string::npos)
    reason.replace(at, 2, std::to_string(plat::first_file_error_number()));
  // A text without its own stop ("Problème Enregistrement Fort", a path)
  // gets one before the reason's sentence.
  if (!out.empty() && std::string_view(".!?:").find(out.back()) == std::string_view::npos) out += '.';
  return out.append(out.empty() ? "" : " ").append(reason);
}

std::string with_file_and_error(const char* text, const std::string& path, plat::FileError why) {
  std::string out = text ? text : "";
  out.append(out.empty() ? "" : " ").append(string_with_name(file_named_text, plat::shown_path(path)));
  return with_file_error(out.c_str(), why);
}

void report_unsaved(int text_id, const std::string& path, int caption_id) {
  // Over the main view, as the load's failure: the windows under the box
  // (the load and save menu, the options) wait for its answer.
  message_box_flagged(main_view_window, with_file_and_error(res::find_string(text_id), path).c_str(),
                      res::find_string(caption_id), plat::MB_OK | plat::MB_SYSTEMMODAL);
}

void report_state_message(int text_id, const std::string& title) {
  set_message_text(with_file_error(res::find_string(text_id)).c_str());
  set_message_title(caption_for_path(plat::shown_path(title), message_box_width(10), false).c_str());
  show_message_box(10);
}
