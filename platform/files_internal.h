// The layer's own writes of host files outside the calls of files.h (the
// printer's pages and the copies it keeps, the shots): their failures are
// noted as the calls note theirs (first_file_error), and Fault::disk_full
// fails their writes as it fails file_write. Not for game code.
#pragma once
#include <cstddef>

namespace plat {

// Notes the system's error number as the failure of a file call (the first
// since clear_file_error); false, for the caller to return.
bool note_file_failure(int system_error);
// Writes all size bytes to the descriptor; false after noting why.
bool write_host_bytes(int fd, const void* data, std::size_t size);

}  // namespace plat
