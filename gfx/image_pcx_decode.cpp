// PCX pictures for the image library: every index, 0 included, goes
// through the file's own palette (the game's picture loader keys index 0;
// this reader does not).
#include "gfx/colour_convert.h"
#include "gfx/image_reader.h"
#include "gfx/pcx.h"

int decode_pcx(image_info* info) {
  const std::uint8_t* f = info->file_data;
  pcx_header_info header;
  // The palette is the last 768 bytes: a file without room for it is refused.
  if (f == nullptr || info->pixels == nullptr || !read_pcx_header(f, info->file_size, &header)) return 0;
  const std::uint8_t* pal = f + (info->file_size - pcx_palette_size);
  for (std::size_t i = 0; i < 256; ++i) {
    const int r = pal[3 * i], g = pal[3 * i + 1], b = pal[3 * i + 2];
    info->palette[i] = pack_rgb(r, g, b);
    info->palette555[i] = rgb_to_555(r, g, b);
  }
  // Rows are as wide as the file's bytes per line, which is the picture's width here.
  header.width = header.stored_width = info->width;
  header.height = info->height;
  pcx_placement place;
  place.target = info->pixels;
  place.pitch = info->width;
  place.target_rows = info->height;
  place.rows = info->height;
  place.columns = info->width;
  place.index0_keyed = false;
  decode_pcx_rows(f, info->file_size, header, place, info->palette555.data());
  return 1;
}
