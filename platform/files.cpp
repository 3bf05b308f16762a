// File calls over POSIX descriptors, or over the store in memory when it is
// on. Handles are validated against the table of open files so that a stale
// or foreign handle fails cleanly.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

#include "platform/faults.h"
#include "platform/files.h"
#include "platform/files_internal.h"
#include "platform/memory_files.h"

namespace plat {

// One open file of the handle calls; an Hfile points straight at it. Either fd is a descriptor and
// in_memory is empty, or fd is -1 and in_memory holds the file. file_open allocates it and
// file_close deletes it.
struct FileTag {
  int fd = -1;
  bool writes = false;                 // opened to write: its close counts for the crash simulation
  std::optional<mem::Open> in_memory;  // instead of fd, when the store is on
};

namespace {

// Guards the table of open files, the short handles and the next number for a file in memory.
// is_open, add_open and remove_open take no lock and need the caller to hold it; tag_of,
// short_valid and short_in_memory take it themselves and would deadlock if called with it held.
std::mutex g_file_lock;
// Atomic because file_flush and flush_host_folder read it without taking g_file_lock.
std::atomic<bool> g_flush_to_disk{true};
// Handle calls: the open files, sorted (a table that takes no allocation
// per open once grown).
std::vector<FileTag*> g_open_files;
std::set<int> g_short_handles;  // short calls: the descriptor is the handle
// Short handles of files in memory, numbered above any descriptor.
std::map<int, mem::Open> g_short_memory;
int g_next_short_memory = 1 << 24;

// Each thread keeps its own first failure, so one thread's error does not show up in another's
// report. The number stays 0 when the cause did not come from a system call.
thread_local FileError t_first_error = FileError::none;
thread_local int t_first_errno = 0;

// Folds system errors into the few causes that are told apart. A used-up quota and a file grown
// past its size limit both count as a full disk; an unlisted number becomes other, while failed
// still keeps the number itself.
FileError error_of(int err) {
  switch (err) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return FileError::disk_full;
    case EIO: return FileError::io_error;
    case EACCES:
    case EPERM: return FileError::denied;
    case EROFS: return FileError::read_only;
    case ENOENT: return FileError::missing;
    case EISDIR: return FileError::is_folder;
    case ENOTDIR: return FileError::not_folder;
    case ENAMETOOLONG: return FileError::name_too_long;
    case EMFILE:
    case ENFILE: return FileError::too_many_open;
    case ELOOP: return FileError::link_loop;
    default: return FileError::other;
  }
}

// Notes why a call failed (the first since the last clear) and gives false.
bool failed(FileError e, int number = 0) {
  // Later failures are ignored because they are often just a consequence of the first one, such as
  // a cleanup that fails after a write did.
  if (t_first_error == FileError::none) {
    t_first_error = e;
    t_first_errno = number;
  }
  return false;
}
bool failed_errno() {
  // errno is copied before anything else runs, since a later library call may change it.
  const int number = errno;
  return failed(error_of(number), number);
}
// A switched-on fault fails a call as a device error would.
bool fault_fails(Fault f) { return fault_hit(f) && !failed(FileError::io_error); }

// Compares addresses and does not read through f, so a pointer that is no longer open can be asked
// about. std::less gives pointers a total order, and it must be the same order that add_open and
// remove_open use.
bool is_open(FileTag* f) {
  return std::binary_search(g_open_files.begin(), g_open_files.end(), f, std::less<FileTag*>());
}

void add_open(FileTag* f) {
  // Inserting at the lower bound keeps the table sorted, which the binary search in is_open
  // depends on.
  g_open_files.insert(std::lower_bound(g_open_files.begin(), g_open_files.end(), f, std::less<FileTag*>()), f);
}

void remove_open(FileTag* f) {
  const auto it = std::lower_bound(g_open_files.begin(), g_open_files.end(), f, std::less<FileTag*>());
  if (it != g_open_files.end() && *it == f) g_open_files.erase(it);
}

// The host path of a name a call takes, into storage kept per thread (one
// for each of a call's two names): a load resolves hundreds of names.
const std::string& resolved(int which, const std::string& game_path) {
  // The returned reference stays good until the same thread resolves another name into the same
  // slot. A call with two names must therefore use slots 0 and 1, or the second name would
  // overwrite the first.
  thread_local std::string hosts[2];
  resolve_path_into(game_path, hosts[which]);
  return hosts[which];
}

int open_flags(std::uint32_t access) {
  // Both bits are compared, as a plain test of the mask would also be true for read or write
  // alone. Access with neither bit opens for reading.
  if ((access & ACCESS_READWRITE) == ACCESS_READWRITE) return O_RDWR;
  if (access & ACCESS_WRITE) return O_WRONLY;
  return O_RDONLY;
}

// Opens a host file and refuses folders. Gives the descriptor, which the caller then owns, or -1
// with the cause noted.
int host_open(const std::string& game_path, int flags) {
  const std::string& host = resolved(0, game_path);
  if (host.empty()) {
    failed(FileError::missing);
    return -1;
  }
  int fd;
  // A signal can interrupt the open before it has done anything, so it is tried again.
  do {
    fd = ::open(host.c_str(), flags | O_CLOEXEC, 0644);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) failed_errno();
  if (fd >= 0) {
    // POSIX lets a folder be opened for reading, so a successful open is not proof of a file. The
    // cause is noted before the close, which could change errno.
    struct stat st;
    const bool stated = ::fstat(fd, &st) == 0;
    if (!stated || S_ISDIR(st.st_mode)) {
      if (stated) failed(FileError::is_folder);
      else failed_errno();
      ::close(fd);
      return -1;
    }
  }
  return fd;
}

// Reads or writes until count bytes moved, end of file, or an error.
bool read_all(int fd, void* buffer, std::uint32_t count, std::uint32_t* done) {
  std::uint32_t total = 0;
  auto* p = static_cast<unsigned char*>(buffer);
  // One read may give fewer bytes than asked, so the loop goes on until count is reached. The end
  // of the file is no failure: asking 100 bytes of a 60-byte file gives true with done at 60.
  while (total < count) {
    ssize_t n = ::read(fd, p + total, count - total);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // The bytes moved before the error are still reported.
      if (done) *done = total;
      return failed_errno();
    }
    if (n == 0) break;
    total += std::uint32_t(n);
  }
  if (done) *done = total;
  return true;
}

bool write_all(int fd, const void* buffer, std::uint32_t count, std::uint32_t* done) {
  std::uint32_t total = 0;
  auto* p = static_cast<const unsigned char*>(buffer);
  while (total < count) {
    ssize_t n = ::write(fd, p + total, count - total);
    if (n < 0 && errno == EINTR) continue;
    // A write that moves nothing is taken as a full disk; going round again could loop without
    // end.
    if (n <= 0) {
      if (done) *done = total;
      return n < 0 ? failed_errno() : failed(FileError::disk_full);
    }
    total += std::uint32_t(n);
  }
  if (done) *done = total;
  return true;
}

FileTag* tag_of(Hfile f) {
  std::lock_guard<std::mutex> lock(g_file_lock);
  return is_open(f) ? f : nullptr;
}

bool short_valid(int h) {
  std::lock_guard<std::mutex> lock(g_file_lock);
  return g_short_handles.count(h) != 0;
}

mem::Open* short_in_memory(int h) {
  std::lock_guard<std::mutex> lock(g_file_lock);
  // Map entries keep their address while others come and go, so the pointer holds until this
  // handle itself is closed.
  auto it = g_short_memory.find(h);
  return it == g_short_memory.end() ? nullptr : &it->second;
}

// Opens a file of the store as the disposition says; null when it refuses.
std::optional<mem::Open> memory_open(const std::string& game_path, std::uint32_t access, Disposition disposition) {
  const std::string& host = resolved(0, game_path);
  if (host.empty()) return std::nullopt;
  mem::Content c;
  bool truncate = false;
  // create_always and truncate_existing share the clear further down. open_always goes through the
  // same mem::create without it, and so keeps the bytes of the content it is given.
  switch (disposition) {
    case Disposition::open_existing: c = mem::file(host); break;
    case Disposition::create_always:
      c = mem::create(host);
      truncate = true;
      break;
    case Disposition::open_always: c = mem::create(host); break;
    case Disposition::create_new: c = mem::is_file(host) ? nullptr : mem::create(host); break;
    case Disposition::truncate_existing:
      c = mem::file(host);
      truncate = true;
      break;
  }
  if (!c) {
    failed(mem::is_folder(host) ? FileError::is_folder : FileError::missing);
    return std::nullopt;
  }
  if (truncate) c->clear();
  mem::Open f;
  f.content = std::move(c);
  // Access with neither bit may read, matching what open_flags does for a file on disk.
  f.reads = (access & ACCESS_READ) != 0 || (access & ACCESS_READWRITE) == 0;
  f.writes = (access & ACCESS_WRITE) != 0;
  return f;
}

int short_memory_handle(std::optional<mem::Open> f) {
  if (!f) return -1;
  std::lock_guard<std::mutex> lock(g_file_lock);
  // Numbers only go up, so a closed handle's number is not passed to the next open: the first file
  // gets 16777216, the second 16777217.
  const int h = g_next_short_memory++;
  g_short_memory.emplace(h, std::move(*f));
  // The handle goes into both tables: short_valid looks only at this set, while the map tells the
  // calls that the file is in memory.
  g_short_handles.insert(h);
  return h;
}

// The crash simulation's point on entry of a call that can change files.
void crash_point() {
  if (crash_due()) crash_now();
}

// A new or renamed entry is stored in its folder, so flushing the file alone does not make the
// name last. Failures here are not reported to the caller.
void flush_host_folder(const std::string& host_path) {
  if (!g_flush_to_disk) return;
  const std::size_t slash = host_path.find_last_of('/');
  // "/a/b" gives "/a", "/b" gives "/", and a bare "b" gives the current folder.
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : host_path.substr(0, slash);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// A copy in the store, put in place in one step as on the disk.
bool memory_copy(const std::string& src, const std::string& dst, bool fail_if_exists) {
  const mem::Content from = mem::file(src);
  if (!from || (fail_if_exists && (mem::is_file(dst) || mem::is_folder(dst)))) return false;
  // The copy is filled under a second name and then renamed over the target; if the rename fails
  // the temporary is removed again.
  const std::string tmp = dst + ".ksn-copy";
  const mem::Content to = mem::create(tmp);
  if (!to) return false;
  *to = *from;
  if (mem::rename(tmp, dst)) return true;
  mem::remove(tmp);
  return false;
}

std::int64_t seek_fd(int fd, std::int64_t offset, int origin) {
  // An origin that is neither current nor end counts from the start of the file.
  int whence = origin == SEEK_FROM_CURRENT ? SEEK_CUR : origin == SEEK_FROM_END ? SEEK_END : SEEK_SET;
  off_t r = ::lseek(fd, off_t(offset), whence);
  return r < 0 ? -1 : std::int64_t(r);
}

}  // namespace

// Turns the disposition into open flags, lets the crash and fault checks act, then opens on disk
// or in the store and enters the new tag in the table. Null means failure, and nothing is left
// open then.
Hfile file_open(const std::string& game_path, std::uint32_t access, Disposition disposition) {
  int flags = open_flags(access);
  bool creates = false;
  switch (disposition) {
    case Disposition::open_existing: break;
    case Disposition::create_always:
      flags |= O_CREAT | O_TRUNC;
      creates = true;
      break;
    case Disposition::open_always:
      flags |= O_CREAT;
      creates = true;
      break;
    case Disposition::create_new:
      // O_EXCL makes the system refuse a name that exists, with the test and the creation as one
      // step.
      flags |= O_CREAT | O_EXCL;
      creates = true;
      break;
    case Disposition::truncate_existing: flags |= O_TRUNC; break;
  }
  // Creating or truncating changes a file even when the access asked for is only to read, so such
  // an open counts for the crash simulation too.
  const bool writes = creates || (access & ACCESS_WRITE) || disposition == Disposition::truncate_existing;
  if (writes) crash_point();
  // The fault is chosen by what the disposition may do, not by what happens: open_always on an
  // existing file still asks file_create.
  if (fault_fails(creates ? Fault::file_create : Fault::file_open)) return nullptr;
  std::optional<mem::Open> in_memory;
  int fd = -1;
  if (mem::on()) {
    in_memory = memory_open(game_path, access, disposition);
    if (!in_memory) return nullptr;
  } else {
    fd = host_open(game_path, flags);
    if (fd < 0) return nullptr;
  }
  auto* f = new FileTag{fd, writes, std::move(in_memory)};
  std::lock_guard<std::mutex> lock(g_file_lock);
  add_open(f);
  return f;
}

bool file_read(Hfile f, void* buffer, std::uint32_t count, std::uint32_t* done) {
  // Set first, so a call refused before any byte moves reports 0.
  if (done) *done = 0;
  FileTag* t = tag_of(f);
  // The handle is checked before the fault, so a bad handle does not use up a fault count.
  if (!t || (buffer == nullptr && count > 0)) return failed(FileError::other);
  if (fault_fails(Fault::file_read)) return false;
  if (t->in_memory) return mem::read(*t->in_memory, buffer, count, done) || failed(FileError::denied);
  return read_all(t->fd, buffer, count, done);
}

bool file_write(Hfile f, const void* buffer, std::uint32_t count, std::uint32_t* done) {
  if (done) *done = 0;
  FileTag* t = tag_of(f);
  if (!t || (buffer == nullptr && count > 0)) return failed(FileError::other);
  // Half is rounded down: a write of 101 bytes leaves 50 in the file when the process ends. This
  // comes before the fault checks, so a crash due now wins over a fault.
  if (crash_due()) {
    if (t->in_memory) mem::write(*t->in_memory, buffer, count / 2, nullptr);
    else write_all(t->fd, buffer, count / 2, nullptr);
    crash_now();
  }
  if (fault_fails(Fault::file_write)) return false;
  // Asked through fault_hit and not fault_fails, because fault_fails would note a device error
  // first and the full disk would then be ignored.
  if (fault_hit(Fault::disk_full)) return failed(FileError::disk_full);
  if (t->in_memory) {
    // A file in memory that would grow too large is refused whole, under the same cause that
    // error_of gives EFBIG.
    if (mem::write_too_large(*t->in_memory, count)) return failed(FileError::disk_full);
    return mem::write(*t->in_memory, buffer, count, done) || failed(FileError::denied);
  }
  return write_all(t->fd, buffer, count, done);
}

// Gives the new position counted from the start of a file on disk, or -1. A bad handle or a failed
// seek notes no cause.
std::int64_t file_seek(Hfile f, std::int64_t offset, int origin) {
  FileTag* t = tag_of(f);
  if (!t) return -1;
  if (t->in_memory) return mem::seek(*t->in_memory, offset, origin);
  return seek_fd(t->fd, offset, origin);
}

std::int64_t file_size(Hfile f) {
  FileTag* t = tag_of(f);
  if (!t) return -1;
  if (t->in_memory) return std::int64_t(t->in_memory->content->size());
  struct stat st;
  if (::fstat(t->fd, &st) != 0) return -1;
  return std::int64_t(st.st_size);
}

bool file_flush(Hfile f) {
  FileTag* t = tag_of(f);
  if (!t) return failed(FileError::other);
  // The crash point and the fault come before the test of the switch, so both count flushes even
  // while flushing to disk is off.
  crash_point();
  if (fault_fails(Fault::file_flush)) return false;
  if (!g_flush_to_disk || t->in_memory) return true;
  int r;
  do {
    r = ::fsync(t->fd);
  } while (r != 0 && errno == EINTR);
  return r == 0 || failed_errno();
}

void set_flush_to_disk(bool on) { g_flush_to_disk = on; }

// Takes the lock twice: once to learn whether the close counts for the crash simulation, and again
// to remove the tag. The crash point lies between them, with the lock released and the file still
// open.
bool file_close(Hfile f) {
  int fd;
  bool writes;
  {
    std::lock_guard<std::mutex> lock(g_file_lock);
    if (!is_open(f)) return false;
    writes = f->writes;
  }
  if (writes) crash_point();
  {
    std::lock_guard<std::mutex> lock(g_file_lock);
    // Another thread may have closed the handle while the lock was free, so it is looked up again
    // before the tag is touched.
    if (!is_open(f)) return false;
    remove_open(f);
    // The descriptor is copied out because the tag is deleted next. It is -1 for a file in memory,
    // and then no system close is made.
    fd = f->fd;
    delete f;
  }
  // The descriptor is released even when the close is made to fail.
  bool ok = fd < 0 || ::close(fd) == 0 || failed_errno();
  if (fault_fails(Fault::file_close)) return false;
  return ok;
}

int short_open(const std::string& game_path, int mode) {
  if (fault_fails(Fault::file_open)) return -1;
  if (mem::on()) {
    const std::uint32_t access = mode == SHORT_WRITE       ? ACCESS_WRITE
                                 : mode == SHORT_READWRITE ? ACCESS_READWRITE
                                                           : ACCESS_READ;
    // A name the store refuses comes back without a file, which short_memory_handle turns into -1.
    return short_memory_handle(memory_open(game_path, access, Disposition::open_existing));
  }
  // A mode that is neither write nor read-write opens for reading, in the store as well as on
  // disk.
  int flags = mode == SHORT_WRITE ? O_WRONLY : mode == SHORT_READWRITE ? O_RDWR : O_RDONLY;
  int fd = host_open(game_path, flags);
  if (fd < 0) return -1;
  std::lock_guard<std::mutex> lock(g_file_lock);
  g_short_handles.insert(fd);
  return fd;
}

// Creates the file or empties an existing one. The handle can only write, so reading back needs
// another open.
int short_create(const std::string& game_path) {
  if (fault_fails(Fault::file_create)) return -1;
  if (mem::on()) return short_memory_handle(memory_open(game_path, ACCESS_WRITE, Disposition::create_always));
  int fd = host_open(game_path, O_WRONLY | O_CREAT | O_TRUNC);
  if (fd < 0) return -1;
  std::lock_guard<std::mutex> lock(g_file_lock);
  g_short_handles.insert(fd);
  return fd;
}

int short_read(int handle, void* buffer, std::uint32_t count) {
  // The result is an int with -1 kept for failure, so a count above the largest int, 0x7FFFFFFF,
  // could not be reported and is refused.
  if (!short_valid(handle) || (buffer == nullptr && count > 0) || count > 0x7FFFFFFFu) return -1;
  if (fault_fails(Fault::file_read)) return -1;
  std::uint32_t done = 0;
  if (mem::Open* m = short_in_memory(handle)) return mem::read(*m, buffer, count, &done) ? int(done) : -1;
  if (!read_all(handle, buffer, count, &done)) return -1;
  // Fewer bytes than asked means the end of the file was reached, and 0 that nothing was left.
  return int(done);
}

int short_write(int handle, const void* buffer, std::uint32_t count) {
  if (!short_valid(handle) || (buffer == nullptr && count > 0) || count > 0x7FFFFFFFu) return -1;
  if (fault_fails(Fault::file_write)) return -1;
  mem::Open* m = short_in_memory(handle);
  if (fault_hit(Fault::disk_full) || (m && mem::write_too_large(*m, count))) {
    failed(FileError::disk_full);
    return -1;
  }
  std::uint32_t done = 0;
  if (m) return mem::write(*m, buffer, count, &done) ? int(done) : -1;
  // An error partway gives -1 and not the bytes already written, so after a failure the caller
  // cannot tell how much reached the file.
  if (!write_all(handle, buffer, count, &done)) return -1;
  return int(done);
}

std::int64_t short_seek(int handle, std::int64_t offset, int origin) {
  if (!short_valid(handle)) return -1;
  if (mem::Open* m = short_in_memory(handle)) return mem::seek(*m, offset, origin);
  return seek_fd(handle, offset, origin);
}

int short_close(int handle) {
  {
    std::lock_guard<std::mutex> lock(g_file_lock);
    if (!g_short_handles.count(handle)) return -1;
    // Removed before the descriptor is closed: the system may give the same number to another open
    // right after the close, and a later erase would then drop that new handle.
    g_short_handles.erase(handle);
    // Erasing tells whether the file was in memory; such a file has no descriptor to close.
    if (g_short_memory.erase(handle)) {
      if (fault_fails(Fault::file_close)) return -1;
      return 0;
    }
  }
  bool ok = ::close(handle) == 0 || failed_errno();
  // Asked after the close, so a forced failure does not leak the descriptor.
  if (fault_fails(Fault::file_close)) return -1;
  return ok ? 0 : -1;
}

// A folder counts as existing too. A false answer notes no cause.
bool file_exists(const std::string& game_path) {
  const std::string& host = resolved(0, game_path);
  if (mem::on()) return !host.empty() && (mem::is_file(host) || mem::is_folder(host));
  struct stat st;
  return !host.empty() && ::stat(host.c_str(), &st) == 0;
}

bool file_delete(const std::string& game_path) {
  // Comes before the fault and the lookup of the name, so a delete that then fails has still been
  // counted.
  crash_point();
  if (fault_fails(Fault::file_delete)) return false;
  const std::string& host = resolved(0, game_path);
  if (host.empty()) return failed(FileError::missing);
  if (mem::on()) return mem::remove(host) || failed(FileError::missing);
  return ::unlink(host.c_str()) == 0 || failed_errno();
}

bool file_copy(const std::string& from, const std::string& to, bool fail_if_exists) {
  if (fault_fails(Fault::file_copy)) return false;
  const std::string& src = resolved(0, from);
  const std::string& dst = resolved(1, to);
  if (src.empty() || dst.empty()) return failed(FileError::missing);
  if (mem::on()) return memory_copy(src, dst, fail_if_exists) || failed(FileError::other);
  int in = ::open(src.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return failed_errno();
  struct stat st;
  if (::fstat(in, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(in);
    return failed(FileError::is_folder);
  }
  // Copy to a temporary beside the target, then replace it in one step, so
  // a failed copy never leaves a half-written target.
  std::string tmp = dst + ".ksn-copy";
  int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC;
  // Tested before the temporary is opened, so a refusal leaves no temporary behind.
  if (fail_if_exists && ::access(dst.c_str(), F_OK) == 0) {
    ::close(in);
    return false;
  }
  int out = ::open(tmp.c_str(), flags, 0644);
  if (out < 0) {
    failed_errno();
    ::close(in);
    return false;
  }
  std::vector<unsigned char> buf(65536);
  bool ok = true;
  // Copies up to 65536 bytes a round until a read gives none. A file of 100000 bytes takes rounds
  // of 65536 and 34464, then an empty one that ends the loop.
  for (;;) {
    std::uint32_t got = 0;
    if (!read_all(in, buf.data(), std::uint32_t(buf.size()), &got)) {
      ok = false;
      break;
    }
    if (got == 0) break;
    if (!write_all(out, buf.data(), got, nullptr)) {
      ok = false;
      break;
    }
  }
  ::close(in);
  // A delayed write error may be reported only at the close, so its result is checked before the
  // copy may replace the target.
  if (::close(out) != 0) ok = failed_errno();
  if (ok) ok = ::rename(tmp.c_str(), dst.c_str()) == 0 || failed_errno();
  // The target has not been touched at this point; only the temporary needs removing.
  if (!ok) ::unlink(tmp.c_str());
  return ok;
}

// Gives a file a new name, replacing a file that already has it. On disk the change is one step,
// so other readers see either the old target or the new one.
bool file_rename_over(const std::string& from, const std::string& to, bool flush) {
  crash_point();
  if (fault_fails(Fault::file_rename)) return false;
  const std::string& src = resolved(0, from);
  const std::string& dst = resolved(1, to);
  if (src.empty() || dst.empty()) return failed(FileError::missing);
  if (mem::on()) return mem::rename(src, dst) || failed(FileError::other);
  if (::rename(src.c_str(), dst.c_str()) != 0) return failed_errno();
  // The rename is done; a folder that cannot be flushed leaves it to the
  // system's own write-back.
  if (flush) flush_host_folder(dst);
  return true;
}

// Flushes the folder holding the name, not the file itself. It does nothing for the store, and a
// failure is not reported.
void flush_folder_of(const std::string& game_path) {
  const std::string& host = resolved(0, game_path);
  if (!host.empty() && !mem::on()) flush_host_folder(host);
}

// Gives a file a second name; the link call does not replace a name that exists.
bool file_link(const std::string& existing, const std::string& new_name) {
  crash_point();
  if (fault_fails(Fault::file_link)) return false;
  const std::string& src = resolved(0, existing);
  const std::string& dst = resolved(1, new_name);
  if (src.empty() || dst.empty()) return failed(FileError::missing);
  if (mem::on()) return mem::link(src, dst) || failed(mem::is_folder(src) ? FileError::is_folder : FileError::other);
  if (::link(src.c_str(), dst.c_str()) == 0) return true;
  // Saved at once because the lstat below may change errno. The original number is noted even
  // where the cause is changed to a folder.
  const int number = errno;
  // A folder has no second name. The system calls that not permitted; the
  // cause a player can mend is the folder standing in the file's place.
  struct stat st;
  if (number == EPERM && ::lstat(src.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
    return failed(FileError::is_folder, number);
  return failed(error_of(number), number);
}

bool clear_read_only(const std::string& game_path) {
  const std::string& host = resolved(0, game_path);
  if (mem::on()) return !host.empty() && (mem::is_file(host) || mem::is_folder(host));
  struct stat st;
  if (host.empty() || ::stat(host.c_str(), &st) != 0) return false;
  // The mask drops the file type from st_mode and keeps the permission bits; only the owner's
  // write bit is added, so 0444 becomes 0644.
  return ::chmod(host.c_str(), (st.st_mode & 07777) | S_IWUSR) == 0;
}

bool create_folder(const std::string& game_path) {
  const std::string& host = resolved(0, game_path);
  if (host.empty()) return failed(FileError::missing);
  if (mem::on()) return mem::make_folder(host) || failed(FileError::other);
  // A folder that is already there is a failure as well: EEXIST has no case in error_of and is
  // noted as other.
  return ::mkdir(host.c_str(), 0755) == 0 || failed_errno();
}

// Gives bare names in the order the system lists them, without sorting. A folder that cannot be
// opened looks the same as an empty one.
std::vector<std::string> folder_files(const std::string& game_path) {
  const std::string host = resolved(0, game_path);
  if (host.empty()) return {};
  if (mem::on()) return mem::files_in(host);
  std::vector<std::string> names;
  DIR* d = ::opendir(host.c_str());
  if (d == nullptr) return names;
  while (dirent* e = ::readdir(d)) {
    struct stat st;
    const std::string path = host + "/" + e->d_name;
    // stat follows symbolic links, so a link to a regular file is listed, while folders, including
    // the "." and ".." entries, are left out.
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) names.push_back(e->d_name);
  }
  ::closedir(d);
  return names;
}

// Lets code that makes its own system calls note a cause in the same per-thread record; the false
// it returns can be passed straight on.
bool note_file_failure(int system_error) { return failed(error_of(system_error), system_error); }

// Writes to a descriptor the caller owns and leaves it open. The fault is asked once per call,
// however many pieces follow.
bool write_host_bytes(int fd, const void* data, std::size_t size) {
  if (fault_hit(Fault::disk_full)) return failed(FileError::disk_full);
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t done = 0; done < size;) {
    // write_all counts in 32 bits, so larger data goes in pieces of at most 1 GiB: 2.5 GiB is
    // written as 1, 1 and 0.5.
    const std::uint32_t count = std::uint32_t(std::min<std::size_t>(size - done, 1u << 30));
    if (!write_all(fd, p + done, count, nullptr)) return false;
    done += count;
  }
  return true;
}

// Reading the cause does not reset it. Call clear_file_error before a series of calls, or an older
// failure on this thread is reported in place of theirs.
FileError first_file_error() { return t_first_error; }
int first_file_error_number() { return t_first_errno; }
void clear_file_error() {
  t_first_error = FileError::none;
  t_first_errno = 0;
}

}  // namespace plat
