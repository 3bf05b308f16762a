// Rows of the bevel colour table that controls pick by their colour field.
#include "app/list_widgets.h"
#include "gfx/fills.h"

int set_bevel_colours(int row, int text_colour, plat::ColorRef fill, plat::ColorRef light, plat::ColorRef dark,
                      bevel_colours* old) {
  if (row < 0 || row >= bevel_colour_rows) return 0;
  bevel_colours& entry = bevel_colour_table[std::size_t(row)];
  if (old != nullptr) *old = entry;
  entry = bevel_colours{std::uint8_t(text_colour), fill, light, dark};
  return 1;
}
