// Decoding FLF animations onto a sheet of frames.
#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "gfx/byte_reader.h"
#include "gfx/flf.h"
#include "gfx/image_reader.h"
#include "gfx/kept_pixels.h"
#include "gfx/sheet_frames.h"
#include "platform/no_coverage.h"

// Data that ends early keeps the pixels written so far and leaves the rest as the previous frame
// had them. Head 0x2003 takes three pixels from the data, head 0x0003 takes one and writes it
// three times.
void unpack_flf_packets(const std::uint8_t* data, std::size_t size, std::uint16_t* frame, std::size_t frame_pixels) {
  byte_reader in{data, data + size};
  if (!in.has(4)) return;
  const std::uint32_t packets = in.u32() & 0xFFFF;
  std::size_t pos = 0;
  for (std::uint32_t k = 0; k < packets && pos < frame_pixels; ++k) {
    if (!in.has(2)) return;
    const std::uint16_t head = in.u16();
    const std::size_t n = head & 0x1FFF;
    if (head & 0x2000) {
      for (std::size_t i = 0; i < n && pos < frame_pixels; ++i, ++pos) {
        if (!in.has(2)) return;
        frame[pos] = in.u16();
      }
    } else {
      if (!in.has(2)) return;
      const std::uint16_t v = in.u16();
      // A run is cut at the frame's end, so pos never passes frame_pixels and the subtraction
      // cannot wrap.
      const std::size_t m = std::min(n, frame_pixels - pos);
      std::fill_n(frame + pos, m, v);
      pos += m;
    }
  }
}

void apply_flf_skip_copy(const std::uint8_t* data, std::size_t size, std::uint16_t* frame, std::size_t frame_pixels) {
  byte_reader in{data, data + size};
  if (!in.has(2)) return;
  const std::uint16_t packets = in.u16();
  std::size_t pos = 0;
  for (std::uint32_t k = 0; k < packets; ++k) {
    if (!in.has(4)) return;
    // The skip counts from the end of the last copy: skip 5, count 2, then skip 3, count 1 writes
    // pixels 5, 6 and 10.
    pos += in.u16();
    const std::size_t n = in.u16();
    for (std::size_t i = 0; i < n; ++i, ++pos) {
      if (!in.has(2)) return;
      const std::uint16_t v = in.u16();
      // pos may run past the frame here; the pixel is still read, so that the next packet is found
      // at its right place.
      if (pos < frame_pixels) frame[pos] = v;
    }
  }
}

void decode_flf_chunk(int type, const std::uint8_t* data, std::size_t size, std::uint16_t* frame,
                      std::size_t frame_pixels, const std::array<std::uint16_t, 256>& table) {
  switch (type) {
    case FLF_PIXELS: {
      // An odd last byte is dropped, and pixels beyond short data keep the previous frame's
      // values.
      const std::size_t n = std::min(size / 2, frame_pixels);
      for (std::size_t i = 0; i < n; ++i) frame[i] = le16_at(data + 2 * i);
      break;
    }
    case FLF_PACKETS: unpack_flf_packets(data, size, frame, frame_pixels); break;
    case FLF_SKIP_COPY: apply_flf_skip_copy(data, size, frame, frame_pixels); break;
    case FLF_INDEXED: {
      const std::size_t n = std::min(size, frame_pixels);
      for (std::size_t i = 0; i < n; ++i) frame[i] = table[data[i]];
      break;
    }
    default: break;
  }
}

namespace {

// The frame onto its place on the sheet, row by row (the two never overlap).
KSN_NO_COVERAGE void copy_frame_rows(const std::uint16_t* frame, std::size_t fw, std::size_t fh, std::uint16_t* dst,
                                     std::size_t pitch) {
  for (std::size_t r = 0; r < fh; ++r) std::memcpy(dst + r * pitch, frame + r * fw, fw * sizeof *frame);
}

}  // namespace

// Returns 0 for unusable input or when the frame gets no memory. A chunk list that ends early
// still returns 1, with the frames not reached left unwritten on the sheet.
int decode_flf(image_info* info) {
  const std::uint8_t* f = info->file_data;
  if (f == nullptr || info->pixels == nullptr || info->file_size < flf_header_size) return 0;
  if (!sheet_geometry_fits(*info)) return 0;
  const std::size_t fw = std::size_t(info->frame_width), fh = std::size_t(info->frame_height);
  // The first frame starts transparent; each later one as the frame before.
  // It is made with the first chunk: a file with none writes no frame.
  const std::size_t frame_pixels = fw * fh;
  // The frame's storage is kept from one file to the next.
  thread_local pixel_storage frame_storage;
  std::optional<kept_pixels> frame;
  // Kept outside the loop, so a palette serves the later indexed chunks until another replaces it.
  std::array<std::uint16_t, 256> table{};  // black until a palette chunk comes
  const std::uint64_t size = info->file_size;
  std::uint64_t chunk = flf_header_size;
  for (std::int32_t i = 0; i < info->frame_count; ++i) {
    // Offsets are 64-bit, so adding a 32-bit chunk size cannot wrap before this test sees it.
    if (chunk + flf_chunk_header_size > size) break;
    const std::uint8_t* h = f + chunk;
    const int type = h[4];
    const bool has_palette = h[5] == 1;
    const std::uint64_t data_size = le32_at(h + 8);
    std::uint64_t data = chunk + flf_chunk_header_size;
    // Data cut off by the end of the file is still decoded as far as it goes; the next pass then
    // stops.
    std::uint64_t data_end = std::min(data + data_size, size);
    if (has_palette) {
      // The palette is part of the size: a chunk too short to hold it ends the animation.
      if (data_size < flf_palette_bytes || data + flf_palette_bytes > size) break;
      for (std::size_t c = 0; c < 256; ++c) table[c] = le16_at(f + data + 2 * c);
      data += flf_palette_bytes;
    }
    // Keeps the length below from going negative. A chunk of just the 512 palette bytes has length
    // 0, and its frame repeats the one before.
    data_end = std::max(data_end, data);
    if (!frame) {
      frame.emplace(frame_storage, frame_pixels);
      if (frame->get() == nullptr) return 0;
      fill_transparent(frame->get(), frame_pixels);
    }
    decode_flf_chunk(type, f + data, std::size_t(data_end - data), frame->get(), frame_pixels, table);
    std::uint16_t* dst = sheet_frame(*info, i);
    copy_frame_rows(frame->get(), fw, fh, dst, std::size_t(info->width));
    // Steps by the stated size, palette included, whatever the decoder used: a first chunk of 1000
    // bytes puts the next at 16 + 12 + 1000 = 1028.
    chunk += flf_chunk_header_size + data_size;
  }
  return 1;
}
