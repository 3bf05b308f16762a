// The save-stream fuzz target's input form: edits to valid streams kept in
// memory. Each kind of edit does what it says, on a small stream; on the
// real streams the places lie on their fields, every base loads whole, and
// a few edits reach each of the stream check's refusals.
#include "state_fixture.h"
#include "net/network.h"
#include "tools/testfiles/stream_edits.h"

namespace {

using gen::bytes;

// The low two bits of choices pick the base, modulo the number of bases; 4, 8 and 16 flip its
// full, unpacked and network choices. The edits follow in the order they are applied.
bytes input(std::uint8_t choices, std::initializer_list<bytes> edits) {
  bytes b{choices};
  for (const bytes& e : edits) b.insert(b.end(), e.begin(), e.end());
  return b;
}

}  // namespace

TEST(StreamEdits, EachKindEditsTheStreamAsItStands) {
  // Bytes 0 to 15; every place is bytes 4 to 11 but the header (0 to 7)
  // and the end (12 to 15).
  gen::stream_base small;
  // Each byte's value is its own position, so a byte that moved, vanished or was overwritten shows
  // in the result.
  for (int i = 0; i < 16; ++i) small.stream.push_back(std::uint8_t(i));
  small.places.fill({4, 8});
  small.places[gen::in_header] = {0, 8};
  small.places[gen::in_end] = {12, 4};
  gen::stream_base other = small;
  other.stream.assign(4, 0x55);
  other.full = 1;
  other.unpacked = true;
  const std::vector<gen::stream_base> bases{small, other};

  struct Case {
    const char* name;
    bytes in;
    bytes out;
  };
  const bytes whole = small.stream;
  const auto with = [&](std::initializer_list<std::pair<std::size_t, std::uint8_t>> changes) {
    bytes b = whole;
    for (const auto& [at, v] : changes) b[at] = v;
    return b;
  };
  const auto tail_from = [&](bytes head, std::size_t from) {
    head.insert(head.end(), whole.begin() + std::ptrdiff_t(from), whole.end());
    return head;
  };
  const auto plus = [&](std::initializer_list<std::uint8_t> end) {
    bytes b = whole;
    b.insert(b.end(), end);
    return b;
  };
  bytes capped(gen::edited_stream_limit, 0xAA);
  std::copy(whole.begin(), whole.end(), capped.begin());
  // Offsets wrap modulo the place's length plus one: 12 in the 8-byte header becomes 12 mod 9 = 3,
  // while 4 in the 4-byte end stays 4, the position just past it, where bytes are appended. An add
  // works on 32 bits little-endian: 0x03020100 - 1 = 0x030200FF, bytes FF 00 02 03. At byte 13 it
  // would need byte 16, so it is skipped. Places keep the base's offsets after an insert, so the
  // later overwrite hits the first inserted byte; past a shortened stream they fall back to its
  // end.
  const Case cases[] = {
      {"no edit", input(0, {}), whole},
      {"overwrite", input(0, {gen::edit_overwrite(gen::in_header, 2, {9, 9})}), with({{2, 9}, {3, 9}})},
      {"an offset past the place wraps", input(0, {gen::edit_overwrite(gen::in_header, 9 + 3, {9})}),
       with({{3, 9}})},
      {"overwrite at the end lengthens", input(0, {gen::edit_overwrite(gen::in_end, 4, {7, 8})}), plus({7, 8})},
      {"add -1 borrows", input(0, {gen::edit_add(gen::in_header, 0, -1)}), with({{0, 0xFF}, {1, 0}})},
      {"add where 4 bytes do not fit", input(0, {gen::edit_add(gen::in_end, 1, 5)}), whole},
      {"insert", input(0, {gen::edit_insert(gen::in_header, 1, 3, 0xAA)}),
       tail_from({0, 0xAA, 0xAA, 0xAA}, 1)},
      {"insert at the end appends", input(0, {gen::edit_insert(gen::in_end, 4, 2, 0)}), plus({0, 0})},
      {"erase", input(0, {gen::edit_erase(gen::in_header, 1, 2)}), tail_from({0}, 3)},
      {"erase past the end stops there", input(0, {gen::edit_erase(gen::in_end, 2, 100)}),
       bytes(whole.begin(), whole.begin() + 14)},
      {"cut", input(0, {gen::edit_cut(gen::in_header, 5)}), bytes(whole.begin(), whole.begin() + 5)},
      {"a later edit counts from the base's place",
       input(0, {gen::edit_insert(gen::in_header, 0, 2, 0xAA), gen::edit_overwrite(gen::in_header, 0, {5})}),
       tail_from({5, 0xAA}, 0)},
      {"an edit after a cut writes at the end",
       input(0, {gen::edit_cut(gen::in_header, 2), gen::edit_overwrite(gen::in_header, 6, {9})}),
       bytes{0, 1, 9}},
      {"an overwrite longer than the input", [] {
         // Index 5, counting the choice byte, holds the overwrite's count. Raised to 200 with two
         // data bytes left, the edit still writes those two.
         bytes b = input(0, {gen::edit_overwrite(gen::in_header, 0, {9, 9})});
         b[5] = 200;
         return b;
       }(), with({{0, 9}, {1, 9}})},
      {"a cut-off edit does nothing", [] {
         // Unlike the overwrite above, an insert that lacks its last byte is dropped whole.
         bytes b = input(0, {gen::edit_insert(gen::in_header, 0, 2, 0xAA)});
         b.pop_back();
         return b;
       }(), whole},
      {"inserts stop at the limit", input(0, {gen::edit_insert(gen::in_end, 4, 0xFFFFFF, 0xAA)}), capped},
      {"the second base", input(1, {}), other.stream},
      {"bases by their number modulo the count", input(3, {}), other.stream},
  };
  bytes out;
  out.reserve(gen::edited_stream_limit);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gen::edited_stream choices;
    ASSERT_TRUE(gen::apply_stream_edits(bases, c.in.data(), c.in.size(), out, choices));
    EXPECT_EQ(out.size(), c.out.size());
    EXPECT_TRUE(out == c.out);
  }
  gen::edited_stream choices;
  EXPECT_FALSE(gen::apply_stream_edits(bases, nullptr, 0, out, choices));
  // The choice byte flips the base's own choices.
  const bytes flips{4 | 8 | 16 | 1};
  ASSERT_TRUE(gen::apply_stream_edits(bases, flips.data(), flips.size(), out, choices));
  EXPECT_EQ(choices.full, 0);
  EXPECT_FALSE(choices.unpacked);
  EXPECT_TRUE(choices.network);
  const bytes kept{1};
  ASSERT_TRUE(gen::apply_stream_edits(bases, kept.data(), kept.size(), out, choices));
  EXPECT_EQ(choices.full, 1);
  EXPECT_TRUE(choices.unpacked);
  EXPECT_FALSE(choices.network);
}

class StreamBases : public StateFolder {};

// The places lie on their fields; each base loads whole as it is, and the
// edits reach each refusal of the stream check: a stream cut or too long, a
// count one off, a copy's length one off, a unit far off the map, a roster
// without a name, a level the game does not have, a stream read as the
// wrong kind of load.
TEST_F(StreamBases, PlacesLieOnTheirFieldsAndEditsReachEachRefusal) {
  const std::vector<gen::stream_base> bases = gen::fuzz_stream_bases(folder.path());
  ASSERT_EQ(bases.size(), std::size_t(gen::stream_base_count));
  for (const gen::stream_base& b : bases) {
    const auto at = [&](gen::stream_place p, std::int64_t plus = 0) {
      return b.stream.data() + b.places[p].at + plus;
    };
    // The planes take five bytes a cell. The stream's first byte decides the cell count, 40000
    // when set and 30800 when not, so the case below that writes 1 there leaves the planes alone
    // 9200 * 5 = 46000 bytes short.
    const std::int64_t n = b.places[gen::in_planes].length / 5;
    EXPECT_EQ(n, b.stream[0] ? 40000 : 30800);
    EXPECT_EQ(get_le32(at(gen::in_level_values, 48)) * get_le32(at(gen::in_level_values, 52)),
              get_le32(at(gen::in_level_values, 56)));
    // The unit count is stored twice and the copies must agree: cases below change one or the
    // other by 1 and expect bad_values.
    EXPECT_EQ(get_le32(at(gen::in_level_values, 81)), get_le32(at(gen::in_unit_count)));
    EXPECT_EQ(b.places[gen::in_party].at, b.places[gen::in_rosters].at + 43 * unit_record_size);
    // A roster's name starts at byte 2 of its record; a zero there is what the check reports as
    // empty_roster.
    EXPECT_NE(*at(gen::in_rosters, 2), 0);
    if (b.full) {
      EXPECT_EQ(get_le32(at(gen::in_restart_size)), b.places[gen::in_restart].length);
      EXPECT_EQ(b.places[gen::in_restart].at, b.places[gen::in_restart_size].at + 4);
    }
    EXPECT_EQ(b.places[gen::in_end].at + b.places[gen::in_end].length, std::int64_t(b.stream.size()));
    // A network block is 181 bytes plus 4 for each map cell, the same length a case below inserts
    // into the plain stream.
    EXPECT_EQ(b.places[gen::in_network].length, b.network ? 181 + 4 * get_le32(at(gen::in_level_values, 56)) : 0);
  }
  const gen::stream_base& plain = bases[gen::base_plain];
  const gen::stream_base& full = bases[gen::base_full];
  const std::uint32_t plain_end = std::uint32_t(plain.places[gen::in_end].length);
  const std::uint32_t cells = std::uint32_t(
      get_le32(plain.stream.data() + plain.places[gen::in_level_values].at + 56));
  ASSERT_GT(full.places[gen::in_base_copy].length, 0) << "the full save carries the fort's state";
  // The full save came through the packed form: padding follows its tail.
  const std::uint32_t full_padding = std::uint32_t(full.places[gen::in_end].length -
                                                   stream_tail_bytes(full.places[gen::in_planes].length / 5));
  // With no padding, the case that erases this many bytes from the fort's copy would erase
  // nothing, and the stream would still be accepted.
  ASSERT_GE(full_padding, 1u);
  // Unit 0 on the map, far to the east: its whole record in four edits.
  unit_record u{};
  decode_unit(plain.stream.data() + plain.places[gen::in_units].at, u);
  u.status = 0;
  u.x = 1867710464;
  // The other fields stay as the base has them, so the refusal comes from the two changed above.
  gen::bytes record(unit_record_size);
  encode_unit(u, record.data());
  gen::bytes far_unit;
  // Each edit carries at most 256 bytes, so the record goes out in pieces at rising offsets, the
  // last one cut to what is left. Joined, they pass as one entry, since input just strings bytes
  // together.
  for (std::size_t at = 0; at < record.size(); at += 256) {
    const auto from = record.begin() + std::ptrdiff_t(at);
    const gen::bytes e =
        gen::edit_overwrite(gen::in_units, std::uint32_t(at),
                            gen::bytes(from, from + std::ptrdiff_t(std::min<std::size_t>(256, record.size() - at))));
    far_unit.insert(far_unit.end(), e.begin(), e.end());
  }
  struct Case {
    const char* name;
    gen::bytes in;
    stream_check check;
  };
  // The fort's copy may be left out whole, 474825 bytes, but may not lose a part. The cut drops
  // the last 1000 bytes, and the extra byte goes in at plain_end, just past the stream. FF FF FF
  // 7F is 2147483647, the largest signed 32-bit length. The last three cases leave the bytes alone
  // and flip one choice, so a good stream is read as another kind of load.
  const Case cases[] = {
      {"plain", input(gen::base_plain, {}), stream_check::ok},
      {"full", input(gen::base_full, {}), stream_check::ok},
      {"in flight", input(gen::base_in_flight, {}), stream_check::ok},
      {"network", input(gen::base_network, {}), stream_check::ok},
      {"level 1 with a network block",
       input(gen::base_plain | 16, {gen::edit_insert(gen::in_network, 0, 181 + 4 * cells, 0)}), stream_check::ok},
      {"the fort's copy left out", input(gen::base_full, {gen::edit_erase(gen::in_base_copy, 0, 474825)}),
       stream_check::ok},
      {"cut", input(gen::base_plain, {gen::edit_cut(gen::in_end, plain_end - 1000)}), stream_check::short_stream},
      {"a byte too many", input(gen::base_plain, {gen::edit_insert(gen::in_end, plain_end, 1, 0)}),
       stream_check::short_stream},
      {"the fort's copy shorter by the padding",
       input(gen::base_full, {gen::edit_erase(gen::in_base_copy, 7, full_padding)}), stream_check::short_stream},
      {"the restart copy's length past the end",
       input(gen::base_full, {gen::edit_overwrite(gen::in_restart_size, 0, {0xFF, 0xFF, 0xFF, 0x7F})}),
       stream_check::short_stream},
      {"the unit count one more", input(gen::base_full, {gen::edit_add(gen::in_level_values, 81, 1)}),
       stream_check::bad_values},
      {"its copy one less", input(gen::base_plain, {gen::edit_add(gen::in_unit_count, 0, -1)}),
       stream_check::bad_values},
      {"a map wider than the planes",
       input(gen::base_plain, {gen::edit_overwrite(gen::in_level_values, 48, {0, 0, 1, 0})}),
       stream_check::bad_values},
      {"a unit far off the map", input(gen::base_plain, {far_unit}), stream_check::bad_values},
      {"level 99", input(gen::base_plain, {gen::edit_overwrite(gen::in_header, 2, {99})}), stream_check::bad_values},
      {"roster 5 without a name",
       input(gen::base_plain, {gen::edit_overwrite(gen::in_rosters, 5 * unit_record_size + 2, {0})}),
       stream_check::empty_roster},
      {"the home fort's size", input(gen::base_plain, {gen::edit_overwrite(gen::in_header, 0, {1})}),
       stream_check::short_stream},
      {"a plain stream read as a full load", input(gen::base_plain | 4, {}), stream_check::short_stream},
      {"the full save read as not packed", input(gen::base_full | 8, {}), stream_check::short_stream},
      {"the network save read as a level", input(gen::base_network | 16, {}), stream_check::short_stream},
  };
  gen::bytes out;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gen::edited_stream choices;
    ASSERT_TRUE(gen::apply_stream_edits(bases, c.in.data(), c.in.size(), out, choices));
    // The check takes no network argument and goes by this global, so it has to be set first. It
    // returns to 0 at the end of the round, so no later case or test inherits it.
    network_mode = choices.network ? 2 : 0;
    EXPECT_EQ(check_save_stream(out.data(), out.size(), choices.full, choices.unpacked, nullptr), c.check);
    if (c.check == stream_check::ok) {
      // An accepted stream must also load with the same choices; refused ones are not handed to
      // the loader.
      EXPECT_EQ(read_save_stream_bytes(out.data(), out.size(), choices.full, choices.unpacked, "edited"), 1);
    }
    network_mode = 0;
  }
}
