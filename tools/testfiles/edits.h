// Fuzz inputs as a few edits to a valid file kept in memory. A level file,
// a sub-map state or a save stream always holds whole planes (300 KB and
// more), and a fuzzer that copies, compares and mutates whole files spends
// nearly all its time on them; an edit list is a few bytes.
//
// Edits follow one another until the input ends:
//   edit         a byte: low 4 bits the place (one of 16 spans of the base,
//                named by each file form), high 4 bits the kind
//                (edit_kind, taken modulo 5); a 3-byte little-endian offset
//                from the place's start, taken modulo the place's length + 1
//                (so that the byte just after the place, the next place's
//                first, is reached: a place ending at the file's end reaches
//                the end); then by kind:
//     overwrite  a count byte c, then c + 1 bytes put over the file from
//                there (only as many as the input still holds; a write past
//                the end lengthens the file)
//     add        a signed byte added to the 32-bit little-endian value there
//                (lengths, counts and sizes one off, or a few)
//     insert     a 3-byte count and a fill byte: the bytes go in there and
//                what follows moves on (at the file's end it appends)
//     erase      a 3-byte count: the bytes there go and what follows moves back
//     cut        the file ends there
// Places lie where the base has them; an edit after an insert or an erase
// still counts from the base's place, on the file as it now stands.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "tools/art/graphics.h"

namespace gen {

constexpr int edit_place_count = 16;
enum edit_kind : std::uint8_t { overwrite_kind, add_kind, insert_kind, erase_kind, cut_kind };

struct stream_span {
  std::int64_t at = 0;
  std::int64_t length = 0;
};
using edit_places = std::array<stream_span, edit_place_count>;

// Files never grow beyond this: inserts and writes stop there. A form may
// set a lower limit: what its reader would read of a file at most.
constexpr std::size_t edited_stream_limit = 3u << 20;

// Copies base into out (whose capacity is kept between calls) and applies
// the edits of input[0, size) to it; the file never grows beyond limit
// bytes (at most edited_stream_limit).
void apply_edits(const bytes& base, const edit_places& places, const std::uint8_t* input, std::size_t size, bytes& out,
                 std::size_t limit = edited_stream_limit);

// Writers of the form, for seeds and tests.
bytes edit_overwrite(std::uint8_t place, std::uint32_t offset, const bytes& put);
bytes edit_add(std::uint8_t place, std::uint32_t offset, std::int8_t delta);
bytes edit_insert(std::uint8_t place, std::uint32_t offset, std::uint32_t count, std::uint8_t fill);
bytes edit_erase(std::uint8_t place, std::uint32_t offset, std::uint32_t count);
bytes edit_cut(std::uint8_t place, std::uint32_t offset);

}  // namespace gen
