// Metric tables of SFF fonts: glyph widths, the spacing of each pair of
// glyphs slid against each other, the baseline and the code maps.
#include <algorithm>
#include <cstring>

#include "gfx/sff_font.h"

// One header shared by whoever uses the metrics; build_font_metrics overwrites it in place.
sff_header sff_font_header;

namespace {

void font_put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
  b[at] = std::uint8_t(v & 255);
  b[at + 1] = std::uint8_t(v >> 8);
}
void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
}

// Rows as bit sets, one bit a row of a cell (at most 200 rows).
constexpr std::size_t mask_words = (sff_max_cell_height + 63) / 64;
using row_mask = std::array<std::uint64_t, mask_words>;

// Row 70 is bit 6 of word 1. The row must lie within the mask, and the 64-bit one is needed for
// shifts past 31.
void set_row(row_mask& m, std::int64_t r) { m[std::size_t(r / 64)] |= std::uint64_t(1) << (r % 64); }
bool overlaps(const row_mask& a, const row_mask& b) {
  for (std::size_t i = 0; i < mask_words; ++i)
    if (a[i] & b[i]) return true;
  return false;
}

}  // namespace

// Writes fields at fixed offsets, numbers low byte first whatever the machine. The code map,
// identity map and pair table follow each other without gaps (824 + 256 = 1080, 1336 + 65536 =
// 66872); bytes not set stay zero.
std::vector<std::uint8_t> encode_sff_header(const sff_header& h) {
  std::vector<std::uint8_t> b(sff_header_size, 0);
  font_put16(b, 0, 1);
  std::copy(h.code_map.begin(), h.code_map.end(), b.begin() + 824);
  std::copy(h.identity_map.begin(), h.identity_map.end(), b.begin() + 1080);
  std::copy(h.pair_spacing.begin(), h.pair_spacing.end(), b.begin() + 1336);
  std::copy(h.widths.begin(), h.widths.end(), b.begin() + 66872);
  put32(b, 67640, h.baseline);
  put32(b, 67644, h.cell_width);
  put32(b, 67648, h.cell_height);
  put32(b, 67652, h.glyph_count);
  put32(b, 67656, 1);
  put32(b, 67672, 1);
  put32(b, 67676, 100);
  put32(b, 67732, 3);
  return b;
}

// One byte a pixel, cell after cell, 0 for the colour of the sheet's first pixel. Unusable
// dimensions give an empty vector.
std::vector<std::uint8_t> sheet_to_glyph_bytes(const image_info& info) {
  const std::int64_t fw = info.frame_width, fh = info.frame_height, count = info.frame_count;
  const std::int64_t per_row = info.frames_per_row;
  if (info.pixels == nullptr || fw <= 0 || fh <= 0 || count <= 0 || per_row <= 0 || info.width <= 0 ||
      info.height <= 0 || count * fw * fh > max_image_pixels)
    return {};
  std::vector<std::uint8_t> out(std::size_t(count * fw * fh), 0);
  const std::uint16_t key = info.pixels[0];
  for (std::int64_t i = 0; i < count; ++i) {
    const std::int64_t x = (i % per_row) * fw, y = (i / per_row) * fh;
    // A cell that leaves the sheet stays blank but keeps its place, so later glyphs keep their
    // index.
    if (x + fw > info.width || y + fh > info.height) continue;
    std::uint8_t* glyph = out.data() + i * fw * fh;
    for (std::int64_t r = 0; r < fh; ++r)
      for (std::int64_t c = 0; c < fw; ++c) {
        const std::uint16_t p = info.pixels[(y + r) * info.width + x + c];
        if (p == key) continue;
        // The added 1 keeps black ink apart from the background's 0: average 0 gives 1, average 31
        // gives 249.
        const int average = (((p >> 10) & 31) + ((p >> 5) & 31) + (p & 31)) / 3;
        glyph[r * fw + c] = std::uint8_t(average * 8 + 1);
      }
  }
  return out;
}

// Fills sff_font_header from glyph cells, made from the sheet when none are passed; cells passed
// in must cover n glyphs. Each failure returns before the header is touched.
int build_font_metrics(const std::uint8_t* glyph_bytes, const image_info* info) {
  if (info == nullptr) return 0;
  const std::int64_t cw = info->frame_width, ch = info->frame_height;
  const std::int64_t n = std::min<std::int64_t>(info->frame_count, sff_max_glyphs);
  if (cw <= 0 || ch <= 0 || ch > std::int64_t(sff_max_cell_height) || n < 0) return 0;
  std::vector<std::uint8_t> made;
  if (glyph_bytes == nullptr) {
    made = sheet_to_glyph_bytes(*info);
    if (made.size() < std::size_t(n * cw * ch)) return 0;
    glyph_bytes = made.data();
  }
  sff_header& h = sff_font_header;
  auto glyph = [&](std::int64_t index) { return glyph_bytes + index * cw * ch; };

  h.widths.fill(0);
  // Cell 0 belongs to code 32, so code 33 reads cell 1. The width is one past the rightmost ink, 0
  // for a blank glyph. Each row is searched only down to the width found so far: after ink in
  // column 4, later rows stop at column 5.
  for (std::int64_t code = 33; code < n; ++code) {
    const std::uint8_t* g = glyph(code - 32);
    std::int64_t w = 0;
    for (std::int64_t r = 0; r < ch; ++r)
      for (std::int64_t c = cw - 1; c >= w; --c)
        if (g[r * cw + c] != 0) {
          w = c + 1;
          break;
        }
    h.widths[std::size_t(code)] = std::uint8_t(std::min<std::int64_t>(w, 255));
  }
  // A space has no ink to measure and gets a third of the cell: 5 for a width of 16.
  h.widths[32] = std::uint8_t(std::min<std::int64_t>(cw / 3, 255));

  // Per glyph and column: the rows where a left glyph's ink reaches (its own
  // row and the row below, the row above for a cell's last row) and the rows
  // where a right glyph has ink of 1 to 199.
  std::vector<row_mask> reach(std::size_t(std::max<std::int64_t>(n, 0) * cw)), ink(reach.size());
  for (std::int64_t code = 33; code < n; ++code) {
    const std::uint8_t* g = glyph(code - 32);
    for (std::int64_t c = 0; c < cw; ++c) {
      row_mask& left = reach[std::size_t(code * cw + c)];
      row_mask& right = ink[std::size_t(code * cw + c)];
      for (std::int64_t r = 0; r < ch; ++r) {
        // In a cell one row high this is -1, hence the test before it is used.
        const std::int64_t near = r + 1 < ch ? r + 1 : r - 1;
        if (g[r * cw + c] != 0 || (near >= 0 && g[near * cw + c] != 0)) set_row(left, r);
        if (g[r * cw + c] >= 1 && g[r * cw + c] <= 199) set_row(right, r);
      }
    }
  }
  // A pair stays 0 when either glyph is blank or the slide finds no contact.
  h.pair_spacing.fill(0);
  for (std::int64_t l = 33; l < n; ++l) {
    const std::int64_t lw = h.widths[std::size_t(l)];
    if (lw == 0) continue;
    for (std::int64_t r = 33; r < n; ++r) {
      if (h.widths[std::size_t(r)] == 0) continue;
      // Slide the right glyph over the left one a column at a time.
      row_mask covered{};
      // Step k tests left column lw-1-k against the rows inked in right columns 0 to k; the first
      // contact is the spacing. If lw is 8, the right glyph has ink only in row 5 of column 0, and
      // the left one reaches row 5 in column 5 but not in 6 or 7, the result is 2.
      for (std::int64_t k = 0; k < lw; ++k) {
        if (k < cw) {
          const row_mask& col = ink[std::size_t(r * cw + k)];
          for (std::size_t i = 0; i < mask_words; ++i) covered[i] |= col[i];
        }
        if (overlaps(reach[std::size_t(l * cw + lw - 1 - k)], covered)) {
          h.pair_spacing[std::size_t(l * 256 + r)] = std::uint8_t(k);
          break;
        }
      }
    }
  }

  // 12 stands unless cell 33, code 65, has ink. The break leaves only the column loop, so the
  // lowest row differing from the first cell's first byte wins.
  h.baseline = 12;
  if (n > 33) {
    const std::uint8_t* a = glyph(33);
    for (std::int64_t r = 0; r < ch; ++r)
      for (std::int64_t c = 0; c < cw; ++c)
        if (a[r * cw + c] != glyph_bytes[0]) {
          h.baseline = std::uint32_t(r);
          break;
        }
  }
  for (int code = 0; code < 256; ++code) {
    // With n 128, code 65 maps to cell 33 and code 200 to 0; 255 is exempt from the upper test and
    // gets 223.
    h.code_map[std::size_t(code)] = std::uint8_t(code < 32 || (code >= n && code <= 254) ? 0 : code - 32);
    h.identity_map[std::size_t(code)] = std::uint8_t(code);
  }
  h.cell_width = std::uint32_t(cw);
  h.cell_height = std::uint32_t(ch);
  // The full frame count is stored, not the capped n.
  h.glyph_count = std::uint32_t(info->frame_count);
  return 1;
}
