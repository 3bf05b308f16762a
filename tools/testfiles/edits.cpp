/*
 * Applies a compact list of edits to a copy of a valid file, and writes such edits. apply_edits
 * reads one edit after another, finds its position from the base's places and changes out
 * directly, so later edits work on the result of earlier ones. The edit_ writers give one edit
 * each, and their results can be joined into a longer input. An input that ends inside an edit
 * stops the work with the changes made so far kept.
 */
#include "tools/testfiles/edits.h"

#include <algorithm>
#include <cstring>

namespace gen {

namespace {

std::uint32_t le24(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16;
}

void put24(bytes& out, std::uint32_t v) {
  for (int i = 0; i < 3; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}

bytes edit_head(std::uint8_t place, edit_kind kind, std::uint32_t offset) {
  bytes out{std::uint8_t((place & 15) | kind << 4)};
  put24(out, offset);
  return out;
}

}  // namespace

void apply_edits(const bytes& base, const edit_places& places, const std::uint8_t* input, std::size_t size, bytes& out,
                 std::size_t limit) {
  limit = std::min(limit, edited_stream_limit);
  // Resized and copied rather than assigned: the sanitizer build copies
  // with a byte loop what vector's assign hands to memmove.
  out.resize(base.size());
  std::memcpy(out.data(), base.data(), base.size());
  std::size_t i = 0;
  while (i + 4 <= size) {
    const stream_span& place = places[input[i] & 15];
    const int kind = (input[i] >> 4) % 5;
    // The remainder runs from 0 to length inclusive: in a place of 8 bytes, offset 8 stays 8 and
    // offset 9 becomes 0. The clamp below then keeps the position inside a file that earlier edits
    // have shortened.
    const std::int64_t offset = std::int64_t(le24(input + i + 1)) % (place.length + 1);
    i += 4;
    const std::size_t at = std::size_t(std::min<std::int64_t>(place.at + offset, std::int64_t(out.size())));
    switch (kind) {
      case overwrite_kind: {
        if (i >= size) return;
        const std::size_t count = std::min<std::size_t>(std::size_t(input[i]) + 1, size - i - 1);
        ++i;
        const std::size_t end = std::min(at + count, limit);
        if (end > out.size()) out.resize(end);
        // A base longer than limit can put at beyond end; then nothing is copied, yet the bytes
        // are still skipped in the input.
        if (end > at) std::memcpy(out.data() + at, input + i, end - at);
        i += count;
        break;
      }
      case add_kind: {
        if (i >= size) return;
        const auto delta = std::int8_t(input[i++]);
        if (at + 4 > out.size()) break;
        std::uint32_t v = 0;
        for (int k = 0; k < 4; ++k) v |= std::uint32_t(out[at + std::size_t(k)]) << (8 * k);
        // The signed byte is widened first, so -1 adds 0xFFFFFFFF and the sum wraps to one less.
        v += std::uint32_t(std::int32_t(delta));
        for (int k = 0; k < 4; ++k) out[at + std::size_t(k)] = std::uint8_t(v >> (8 * k));
        break;
      }
      // Moved and filled here rather than by vector's insert and erase, for
      // the same reason as the copy above (an insert is up to megabytes).
      case insert_kind: {
        if (i + 4 > size) return;
        // Taking the smaller of size and limit keeps this from wrapping below 0 when the file is
        // already longer than limit.
        const std::size_t room = limit - std::min(out.size(), limit);
        const std::size_t count = std::min<std::size_t>(le24(input + i), room);
        const std::size_t tail = out.size() - at;
        out.resize(out.size() + count);
        std::memmove(out.data() + at + count, out.data() + at, tail);
        std::memset(out.data() + at, input[i + 3], count);
        i += 4;
        break;
      }
      case erase_kind: {
        if (i + 3 > size) return;
        const std::size_t count = std::min<std::size_t>(le24(input + i), out.size() - at);
        std::memmove(out.data() + at, out.data() + at + count, out.size() - at - count);
        out.resize(out.size() - count);
        i += 3;
        break;
      }
      default: out.resize(at); break;
    }
  }
}

bytes edit_overwrite(std::uint8_t place, std::uint32_t offset, const bytes& put) {
  bytes out = edit_head(place, overwrite_kind, offset);
  // The count byte holds the size less one, so put must have 1 to 256 bytes.
  out.push_back(std::uint8_t(put.size() - 1));
  out.insert(out.end(), put.begin(), put.end());
  return out;
}

bytes edit_add(std::uint8_t place, std::uint32_t offset, std::int8_t delta) {
  bytes out = edit_head(place, add_kind, offset);
  out.push_back(std::uint8_t(delta));
  return out;
}

bytes edit_insert(std::uint8_t place, std::uint32_t offset, std::uint32_t count, std::uint8_t fill) {
  bytes out = edit_head(place, insert_kind, offset);
  put24(out, count);
  out.push_back(fill);
  return out;
}

bytes edit_erase(std::uint8_t place, std::uint32_t offset, std::uint32_t count) {
  bytes out = edit_head(place, erase_kind, offset);
  put24(out, count);
  return out;
}

bytes edit_cut(std::uint8_t place, std::uint32_t offset) { return edit_head(place, cut_kind, offset); }

}  // namespace gen
