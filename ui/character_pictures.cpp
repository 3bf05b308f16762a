/*
 * Draws a hero's portrait from a record read from disk, and a value as a row of sheet icons whose
 * last one is cut to width. Both draw straight onto the surface they are given and keep nothing
 * between calls.
 */
#include "ui/character_pictures.h"

#include <algorithm>
#include <vector>

#include "app/data_files.h"
#include "gfx/blitters.h"
#include "view/map_blitters.h"

namespace {
constexpr std::uint32_t picture_record = 39300;  // 150 x 262
}  // namespace

void draw_hero_picture_at(int surface, int roster_id, int x, int y) {
  const char* file = ".\\vgk\\pictures.vgk";
  int record = roster_id;
  switch (roster_id) {
    case 4:
      file = ".\\vgk\\eng4.vgk";
      record = 0;
      break;
    case 32:
      file = ".\\vgk\\vasker1.vgk";
      record = 0;
      break;
    case 33:
      file = ".\\vgk\\vasker2.vgk";
      record = 0;
      break;
    case 34:
      file = ".\\vgk\\vasker3.vgk";
      record = 0;
      break;
    case 35:
      file = ".\\vgk\\vasker4.vgk";
      record = 0;
      break;
    case 36:
      file = ".\\vgk\\vask5.vgk";
      record = 0;
      break;
    case 12: record = 15; break;
    case 15: record = 12; break;
    default: break;
  }
  // A negative id that matched no case would become a huge record number in the unsigned cast
  // below.
  if (record < 0) return;
  std::vector<std::uint8_t> picture(picture_record, 0);
  if (read_data_record(file, picture.data(), picture_record, std::uint32_t(record)))
    blit_frame8(surface, 0, x, y, hero_picture_width, hero_picture_height, picture.data());
}

void draw_icon_bar(int surface, int frame, int x, int y, int value, int size, int step, int frames,
                   const std::uint8_t* sheet, std::size_t sheet_bytes) {
  if (frame < 0 || frame >= frames) return;
  value = std::clamp(value, 0, 100);
  const sprite_strip strip(sheet, sheet_bytes);
  int k = 0;
  for (; k < value / 20; ++k)
    blit_frame_to_bitmap(surface, frame, size, size, x + step * k, y, size, size, 0, 0, strip);
  // Value 50 at size 30 gives two whole icons, then 10 * 30 / 20 = 15 pixels of a third. At 100
  // the loop draws five and part is 0, so no sixth icon appears.
  const int part = (value % 20) * size / 20;
  if (part > 0) blit_frame_to_bitmap(surface, frame, size, size, x + step * k, y, part, size, 0, 0, strip);
}
