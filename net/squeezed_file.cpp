#include "net/squeezed_file.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

#include "platform/files.h"
#include "platform/no_coverage.h"

namespace {

constexpr std::uint8_t block_tag = 'X';
constexpr std::uint8_t end_tag = 'Z';
constexpr std::size_t filler_bytes = 2;
constexpr std::size_t longest_literal = 126;

// The two work buffers; the input one also takes a block claiming 65535 bytes.
struct work_buffers {
  std::array<std::uint8_t, squeeze_input_bytes> in{};
  std::array<std::uint8_t, squeeze_buffer_bytes> out{};
};

// Literal runs of at most 126 bytes: the form of a block the run rule would
// grow past the buffer.
std::size_t pack_literals(const std::uint8_t* in, std::array<std::uint8_t, squeeze_buffer_bytes>& out) {
  std::size_t o = 0;
  for (std::size_t i = 0; i < squeeze_block_bytes; i += longest_literal) {
    const std::size_t n = std::min(longest_literal, squeeze_block_bytes - i);
    out[o++] = std::uint8_t(n);
    std::memcpy(out.data() + o, in + i, n);
    o += n;
  }
  out[o] = out[o + 1] = 0;
  return o + filler_bytes;
}

// The two scans below take eight bytes at a time on a little-endian host
// (the sanitizer build checks each load: one check for eight bytes), then
// the rest one by one.
constexpr bool words_in_order = std::endian::native == std::endian::little;
constexpr std::uint64_t every_byte = 0x0101010101010101ull;
constexpr std::uint64_t low_seven = 0x7F7F7F7F7F7F7F7Full;

KSN_NO_COVERAGE_HELPER std::uint64_t squeezed_word_at(const std::uint8_t* p) {
  std::uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

// The high bit of each byte of w that is zero, and no other bit.
KSN_NO_COVERAGE_HELPER std::uint64_t zero_bytes(std::uint64_t w) {
  return ~(((w & low_seven) + low_seven) | w | low_seven);
}

// How many of the first `limit` bytes equal value.
KSN_NO_COVERAGE std::size_t run_length(const std::uint8_t* p, std::size_t limit, std::uint8_t value) {
  std::size_t k = 0;
  if constexpr (words_in_order) {
    for (; k + 8 <= limit; k += 8) {
      const std::uint64_t other = squeezed_word_at(p + k) ^ (every_byte * value);
      if (other) return k + std::size_t(std::countr_zero(other) / 8);
    }
  }
  while (k < limit && p[k] == value) ++k;
  return k;
}

// How many of the first `limit` bytes differ from the byte before them
// (`previous` before the first).
KSN_NO_COVERAGE std::size_t literal_length(const std::uint8_t* p, std::size_t limit, std::uint8_t previous) {
  std::size_t k = 0;
  if constexpr (words_in_order) {
    for (; k + 8 <= limit; k += 8) {
      const std::uint64_t w = squeezed_word_at(p + k);
      const std::uint64_t equal = zero_bytes(w ^ (w << 8 | previous));
      if (equal) return k + std::size_t(std::countr_zero(equal) / 8);
      previous = std::uint8_t(w >> 56);
    }
  }
  while (k < limit && p[k] != previous) previous = p[k++];
  return k;
}

// Reads up to n bytes; false on a read error.
bool read_some(plat::Hfile f, std::uint8_t* dst, std::size_t n, std::size_t* got) {
  std::uint32_t done = 0;
  const bool ok = plat::file_read(f, dst, std::uint32_t(n), &done);
  *got = done;
  return ok;
}

bool write_all(plat::Hfile f, const std::uint8_t* src, std::size_t n) {
  std::uint32_t done = 0;
  return plat::file_write(f, src, std::uint32_t(n), &done) && done == n;
}

// Packs everything read(dst, n, &got) gives into write(src, n) calls.
// False on a read or write error.
template <class Read, class Write>
bool squeeze_stream(Read read, Write write, work_buffers& b) {
  for (;;) {
    // Padding, and the byte the last pair may read past the block, are zero.
    b.in.fill(0);
    std::size_t got = 0;
    if (!read(b.in.data(), squeeze_block_bytes, &got)) return false;
    const std::size_t length = pack_block(b.in.data(), b.out);
    const std::uint8_t head[3] = {block_tag, std::uint8_t(length), std::uint8_t(length >> 8)};
    if (!write(head, 3) || !write(b.out.data(), length)) return false;
    if (got < squeeze_block_bytes) break;
  }
  const std::uint8_t tail = end_tag;
  return write(&tail, 1);
}

// Expands blocks until the end tag, anything that is not a block, or a
// short read. False on a read or write error. *whole: the form was whole
// (see unsqueeze_file).
template <class Read, class Write>
bool unsqueeze_stream(Read read, Write write, work_buffers& b, bool* whole) {
  *whole = false;
  bool sound = true;
  for (;;) {
    std::uint8_t tag = 0;
    std::size_t got = 0;
    if (!read(&tag, 1, &got)) return false;
    if (got < 1 || tag != block_tag) {
      *whole = sound && got == 1 && tag == end_tag;
      return true;
    }
    std::uint8_t len[2] = {};
    if (!read(len, 2, &got)) return false;
    if (got < 2) return true;
    const std::size_t length = std::size_t(len[0]) | (std::size_t(len[1]) << 8);
    if (!read(b.in.data(), length, &got)) return false;
    std::size_t used = 0;
    const std::size_t produced = expand_block(b.in.data(), got, b.out, &used);
    if (!write(b.out.data(), produced)) return false;
    if (got < length) return true;
    sound = sound && produced == squeeze_block_bytes && used + filler_bytes == length;
  }
}

struct open_pair {
  plat::Hfile in = nullptr;
  plat::Hfile out = nullptr;
  bool open(const char* source, const char* target) {
    if (!source || !target) return false;
    in = plat::file_open(source, plat::ACCESS_READ, plat::Disposition::open_existing);
    if (in) out = plat::file_open(target, plat::ACCESS_WRITE, plat::Disposition::create_always);
    return in && out;
  }
  // Closes both; false when a close failed.
  bool close() {
    bool ok = true;
    if (in) ok = plat::file_close(in) && ok;
    if (out) ok = plat::file_close(out) && ok;
    in = out = nullptr;
    return ok;
  }
};

}  // namespace

std::size_t pack_block(const std::uint8_t* in, std::array<std::uint8_t, squeeze_buffer_bytes>& out) {
  enum { start, repeat, literal } state = start;
  constexpr std::size_t room = squeeze_buffer_bytes - filler_bytes;
  std::size_t i = 0, o = 0, control = 0;
  int n = 0;
  std::uint8_t value = 0;
  while (i < squeeze_block_bytes) {
    // A step writes at most three bytes.
    if (o + 3 > room) return pack_literals(in, out);
    if (state == start) {
      control = o;
      out[o++] = 2;
      if (in[i + 1] == in[i]) {
        value = in[i];
        out[o++] = value;
        n = 2;
        state = repeat;
      } else {
        out[o++] = in[i];
        out[o++] = in[i + 1];
        n = 3;
        state = literal;
      }
      i += 2;
    } else if (state == repeat) {
      // The run goes on as far as the value does, to 127 bytes at most; it
      // is closed unless the block ends first.
      const std::size_t k = run_length(in + i, std::min<std::size_t>(std::size_t(127 - n), squeeze_block_bytes - i),
                                       value);
      out[control] = std::uint8_t(out[control] + k);
      i += k;
      n += int(k);
      if (n == 127 || i < squeeze_block_bytes) {
        out[control] = std::uint8_t(out[control] + 127);
        state = start;
      }
    } else {
      // The literal run takes the bytes that differ from the one before
      // them, to 127 bytes at most and while a step's three bytes fit.
      const std::size_t k = literal_length(
          in + i, std::min(std::min(std::size_t(127 - n), squeeze_block_bytes - i), room - 2 - o), out[o - 1]);
      if (k == 0) {
        // The pair begins a repeat run instead.
        --out[control];
        --o;
        --i;
        state = start;
      } else {
        std::memcpy(out.data() + o, in + i, k);
        out[control] = std::uint8_t(out[control] + k);
        o += k;
        i += k;
        n += int(k);
        if (n == 127) state = start;
      }
    }
  }
  if (state == repeat) out[control] = std::uint8_t(out[control] + 127);
  out[o] = out[o + 1] = 0;
  return o + filler_bytes;
}

std::size_t expand_block(const std::uint8_t* in, std::size_t length,
                         std::array<std::uint8_t, squeeze_buffer_bytes>& out, std::size_t* used) {
  std::size_t i = 0, o = 0;
  while (i < length && o < squeeze_block_bytes) {
    const std::uint8_t c = in[i++];
    const std::size_t room = squeeze_block_bytes - o;
    if (c < 127) {
      const std::size_t n = std::min(std::min(std::size_t(c), length - i), room);
      std::memcpy(out.data() + o, in + i, n);
      o += n;
      i += c;
    } else {
      if (i >= length) break;
      const std::size_t n = std::min(std::size_t(c - 127), room);
      std::memset(out.data() + o, in[i++], n);
      o += n;
    }
  }
  if (used) *used = i;
  return o;
}

namespace {

// Runs a packing or expanding pass from one file into another. A failed
// pass never leaves a packed target behind; delete_on_failure says whether
// an expanded one goes too.
template <class Pass>
int file_pass(const char* source, const char* target, Pass pass, bool delete_on_failure) {
  auto b = std::make_unique<work_buffers>();
  open_pair files;
  if (!files.open(source, target)) {
    files.close();
    return 0;
  }
  const bool ok = pass([&](std::uint8_t* dst, std::size_t n,
                           std::size_t* got) { return read_some(files.in, dst, n, got); },
                       [&](const std::uint8_t* src, std::size_t n) { return write_all(files.out, src, n); }, *b);
  const bool closed = files.close();
  if (closed && ok) return 1;
  if (delete_on_failure) plat::file_delete(target);
  return 0;
}

}  // namespace

int squeeze_file(const char* source, const char* target) {
  return file_pass(
      source, target, [](auto read, auto write, work_buffers& b) { return squeeze_stream(read, write, b); }, true);
}

int unsqueeze_file(const char* source, const char* target, bool* whole) {
  bool was_whole = false;
  const int ok = file_pass(
      source, target,
      [&](auto read, auto write, work_buffers& b) { return unsqueeze_stream(read, write, b, &was_whole); }, false);
  if (whole) *whole = ok && was_whole;
  return ok;
}

namespace {

// Reads from bytes in memory.
struct memory_reader {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at = 0;
  bool operator()(std::uint8_t* dst, std::size_t n, std::size_t* got) {
    *got = std::min(n, size - at);
    if (*got) std::memcpy(dst, data + at, *got);
    at += *got;
    return true;
  }
};

// Appends n bytes, the storage growing by doubling. Copied with memcpy:
// vector's insert moves what it holds with memmove, which the sanitizer
// build does a byte at a time (an expanded stream may reach megabytes).
void append_bytes(std::vector<std::uint8_t>& out, const std::uint8_t* src, std::size_t n) {
  if (n == 0) return;
  const std::size_t at = out.size();
  if (out.capacity() - at < n) {
    std::vector<std::uint8_t> bigger;
    bigger.reserve(std::max(2 * out.capacity(), at + n));
    bigger.resize(at + n);
    if (at) std::memcpy(bigger.data(), out.data(), at);
    out.swap(bigger);
  } else {
    out.resize(at + n);
  }
  std::memcpy(out.data() + at, src, n);
}

template <class Pass>
void memory_pass(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out, Pass pass,
                 std::size_t limit = SIZE_MAX) {
  // Kept per thread: a pass of a few bytes need not clear 125 KB. Every
  // byte a pass reads of them it has written first.
  thread_local std::unique_ptr<work_buffers> b = std::make_unique<work_buffers>();
  out.clear();
  pass(
      memory_reader{data, data ? size : 0},
      [&](const std::uint8_t* src, std::size_t n) {
        if (n > limit - out.size()) return false;
        append_bytes(out, src, n);
        return true;
      },
      *b);
}

}  // namespace

void squeeze_bytes_into(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out) {
  memory_pass(data, size, out, [](auto read, auto write, work_buffers& b) { return squeeze_stream(read, write, b); });
}

void unsqueeze_bytes_into(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out, bool* whole,
                          std::size_t limit) {
  bool was_whole = false;
  memory_pass(
      data, size, out,
      [&](auto read, auto write, work_buffers& b) { return unsqueeze_stream(read, write, b, &was_whole); }, limit);
  if (whole) *whole = was_whole;
}

std::vector<std::uint8_t> squeeze_bytes(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> out;
  squeeze_bytes_into(data, size, out);
  return out;
}

std::vector<std::uint8_t> unsqueeze_bytes(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> out;
  unsqueeze_bytes_into(data, size, out);
  return out;
}
