/*
 * Opens a file as named or, if allowed, under the install folder, measures it, and reads it whole
 * into the caller's vector, which stays untouched until the size has passed the limit.
 */
#include "gfx/file_bytes.h"

#include "app/folders.h"
#include "platform/files.h"

file_read_result read_file_bytes(const std::string& path, bool with_install_fallback, std::vector<std::uint8_t>* out,
                                 std::string* last_tried) {
  std::string tried = path;
  plat::clear_file_error();
  plat::Hfile f = plat::file_open(path, plat::ACCESS_READ, plat::Disposition::open_existing);
  if (f == nullptr && with_install_fallback) {
    // The failure noted is the one of the path tried last, which the caller names.
    plat::clear_file_error();
    tried = install_folder + path;
    f = plat::file_open(tried, plat::ACCESS_READ, plat::Disposition::open_existing);
  }
  if (last_tried) *last_tried = tried;
  if (f == nullptr) return file_read_result::missing;
  const std::int64_t size = plat::file_size(f);
  if (size < 0 || size > max_picture_file_bytes) {
    plat::file_close(f);
    return size < 0 ? file_read_result::read_error : file_read_result::too_large;
  }
  out->assign(std::size_t(size), 0);
  std::uint32_t done = 0;
  // An empty file succeeds without a read, and the size limit makes the 32-bit cast lossless.
  const bool ok = size == 0 || plat::file_read(f, out->data(), std::uint32_t(size), &done);
  plat::file_close(f);
  if (!ok) return file_read_result::read_error;
  // A short read leaves only the bytes that came.
  out->resize(done);
  return file_read_result::ok;
}
