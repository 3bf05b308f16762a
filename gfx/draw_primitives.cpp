// Points, lines and boxes through the plot modes, and the window entry points.
#include "gfx/draw_primitives.h"

#include <algorithm>
#include <climits>

#include "app/floating_windows.h"
#include "gfx/image_blit.h"
#include "platform/gdi.h"

namespace {

bool inside_clip(const primitive_record& rec, int x, int y) {
  // Right and bottom are exclusive. The plot routines test this themselves because the line walker
  // hands them points that nobody has clipped.
  return x >= rec.clip.left && x < rec.clip.right && y >= rec.clip.top && y < rec.clip.bottom;
}

std::uint16_t& pixel_at(const primitive_record& rec, int x, int y) {
  // Does no bounds check: call it only after inside_clip, which is enough because the clip lies
  // inside the target.
  return rec.target[std::ptrdiff_t(y) * rec.pitch + x];
}

// Channels on the 8-bit scale (5-bit value x 8) changed by `step`.
template <typename Step>
std::uint16_t per_channel(std::uint16_t p, Step step) {
  // The step must return 0 to 255, or the repacked channel would run into its neighbour. Bit 15 of
  // the pixel is not carried over.
  const int r = step(((p >> 10) & 31) * 8), g = step(((p >> 5) & 31) * 8), b = step((p & 31) * 8);
  return std::uint16_t(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
}

void plot_solid(const primitive_record& rec, int x, int y, std::uint32_t, std::uint16_t colour) {
  if (inside_clip(rec, x, y)) pixel_at(rec, x, y) = colour;
}

void plot_lighten(const primitive_record& rec, int x, int y, std::uint32_t mode_word, std::uint16_t) {
  if (!inside_clip(rec, x, y)) return;
  // The flag is looked for in the mode word passed to the plot, not in rec.mode. Boxes, single
  // points and a line's last point pass 0 and so change by 8, one 5-bit level; the other points of
  // a line pass the flags and change by 24, three levels.
  const int amount = (mode_word & PLOT_LIGHTEN) ? 24 : 8;
  std::uint16_t& p = pixel_at(rec, x, y);
  // Compares before adding, so the sum cannot pass 255: with 24, a channel at 224 becomes 248,
  // while 232 goes straight to 255. Both are stored as 31.
  p = per_channel(p, [amount](int c) { return c < 255 - amount ? c + amount : 255; });
}

void plot_darken(const primitive_record& rec, int x, int y, std::uint32_t mode_word, std::uint16_t) {
  if (!inside_clip(rec, x, y)) return;
  int amount = 8;
  // A size flag counts only together with PLOT_DARKEN, and 24 is tested first, so it wins when
  // both sizes are set. A mode word of 0 leaves the amount at 8.
  if ((mode_word & (DARKEN_BY_24 | PLOT_DARKEN)) == (DARKEN_BY_24 | PLOT_DARKEN)) amount = 24;
  else if ((mode_word & (DARKEN_BY_16 | PLOT_DARKEN)) == (DARKEN_BY_16 | PLOT_DARKEN)) amount = 16;
  std::uint16_t& p = pixel_at(rec, x, y);
  p = per_channel(p, [amount](int c) { return c > amount ? c - amount : 0; });
}

void plot_invert(const primitive_record& rec, int x, int y, std::uint32_t, std::uint16_t) {
  if (!inside_clip(rec, x, y)) return;
  std::uint16_t& p = pixel_at(rec, x, y);
  // Flips all 15 colour bits, so pure red 0x7C00 becomes 0x03FF and a second plot brings it back.
  // Pixels with bit 15 set are left alone.
  if (p < 0x8000) p = std::uint16_t(0x7FFF - p);
}

// The tag's image stretched onto a rectangle of the shape's size with its top-left corner at (x, y).
void plot_image(const primitive_record& rec, int x, int y, std::uint32_t, std::uint16_t) {
  // Only the top-left corner is tested here: a stamp starting outside the clip is dropped whole,
  // while one starting inside is passed on with the clip for the rest.
  if (!inside_clip(rec, x, y) || rec.image == nullptr || rec.image_width <= 0 || rec.image_height <= 0) return;
  // Added in 64 bits so that a far-off point cannot overflow before the range check below.
  const std::int64_t x1 = std::int64_t(x) + rec.shape.right - rec.shape.left;
  const std::int64_t y1 = std::int64_t(y) + rec.shape.bottom - rec.shape.top;
  if (x1 > INT_MAX || y1 > INT_MAX || x1 < INT_MIN || y1 < INT_MIN) return;
  // Both corner lists run top-left, top-right, bottom-right, bottom-left; they must keep the same
  // order, or the image would be turned or twisted.
  const plat::Point quad[4] = {{x, y}, {int(x1), y}, {int(x1), int(y1)}, {x, int(y1)}};
  const plat::Point tex[4] = {{0, 0}, {rec.image_width, 0}, {rec.image_width, rec.image_height}, {0, rec.image_height}};
  fill_textured_quad(blit_target{rec.target, rec.pitch, rec.height, rec.clip}, 4, quad, tex, rec.image,
                     rec.image_width, rec.image_height);
}

// With several plot flags set the first match wins, in the order lighten, darken, invert, image.
plot_routine plot_for(std::uint32_t mode) {
  if (mode & PLOT_LIGHTEN) return plot_lighten;
  if (mode & PLOT_DARKEN) return plot_darken;
  if (mode & PLOT_INVERT) return plot_invert;
  if (mode & PLOT_IMAGE) return plot_image;
  return plot_solid;
}

// Rows and columns of a box, walked only where they meet the clip.
void box_row(const primitive_record& rec, int y, int xa, int xb, std::uint16_t colour) {
  if (y < rec.clip.top || y >= rec.clip.bottom) return;
  // xb is inclusive and clip.right exclusive, hence the - 1. Cutting the span first keeps the loop
  // short even for a box reaching far outside the target.
  for (int x = std::max(xa, rec.clip.left), end = std::min(xb, rec.clip.right - 1); x <= end; ++x)
    rec.plot(rec, x, y, 0, colour);
}
void box_column(const primitive_record& rec, int x, int ya, int yb, std::uint16_t colour) {
  if (x < rec.clip.left || x >= rec.clip.right) return;
  for (int y = std::max(ya, rec.clip.top), end = std::min(yb, rec.clip.bottom - 1); y <= end; ++y)
    rec.plot(rec, x, y, 0, colour);
}

void draw_box(primitive_record& rec) {
  plat::Rect& s = rec.shape;
  // The spans below run from low to high, so corners given in reverse would otherwise draw
  // nothing.
  if (s.left > s.right) std::swap(s.left, s.right);
  if (s.top > s.bottom) std::swap(s.top, s.bottom);
  const std::uint32_t m = rec.mode;
  if (!(m & BOX_STYLE)) return;
  const int x0 = s.left, y0 = s.top, x1 = s.right, y1 = s.bottom;
  const std::uint16_t c1 = rec.colour, c2 = rec.second_colour;
  if (m & (BOX_OUTLINE | BOX_OUTLINE_FILLED)) {
    box_column(rec, x0, y0, y1, c1);
    box_column(rec, x1, y0, y1, c1);
    // The columns already hold the corners, so the rows stop one short at each end. In a box at
    // least two pixels each way this plots every border pixel once, which matters for lighten,
    // darken and invert, where a second plot changes the pixel again.
    box_row(rec, y0, x0 + 1, x1 - 1, c1);
    box_row(rec, y1, x0 + 1, x1 - 1, c1);
  }
  if (m & (BOX_RAISED | BOX_SUNKEN)) {
    // Raised puts the first colour on the top and left edges, sunken the second; raised wins if
    // both are set. The top-right and bottom-left corners belong to the light edges, the
    // bottom-right to the dark.
    const std::uint16_t light = (m & BOX_RAISED) ? c1 : c2, dark = (m & BOX_RAISED) ? c2 : c1;
    box_row(rec, y0, x0, x1, light);
    box_column(rec, x0, y0 + 1, y1, light);
    box_row(rec, y1, x0 + 1, x1, dark);
    box_column(rec, x1, y0 + 1, y1 - 1, dark);
  } else if (m & BOX_OUTLINE_FILLED) {
    // Fills strictly inside the outline drawn above, leaving the frame untouched. As this is an
    // else branch, a bevel flag suppresses either kind of fill.
    for (int y = std::max(y0 + 1, rec.clip.top); y <= y1 - 1 && y < rec.clip.bottom; ++y)
      box_row(rec, y, x0 + 1, x1 - 1, c2);
  } else if (m & BOX_FILLED) {
    for (int y = std::max(y0, rec.clip.top); y <= y1 && y < rec.clip.bottom; ++y) box_row(rec, y, x0, x1, c1);
  }
}

void plot_line_point(int x, int y, void* user) {
  const primitive_record& rec = *static_cast<const primitive_record*>(user);
  rec.plot(rec, x, y, rec.mode, rec.colour);
}

}  // namespace

int draw_primitive(int operation, std::uint16_t* second_buffer, std::uint16_t* target, int width, int height,
                   std::uint16_t colour, std::uint16_t second_colour, const plat::Rect* shape, std::uint32_t mode,
                   const primitive_tag* tags) {
  if (operation != PRIMITIVE_POINT && operation != PRIMITIVE_LINE && operation != PRIMITIVE_BOX &&
      operation != PRIMITIVE_FLOOD_FILL)
    return 0;
  if (target == nullptr || width <= 0 || height <= 0 || shape == nullptr) return 0;
  primitive_record rec;
  rec.second_buffer = second_buffer;
  rec.target = target;
  rec.pitch = width;
  rec.height = height;
  rec.colour = colour;
  rec.second_colour = second_colour;
  rec.shape = *shape;
  rec.clip = {0, 0, width, height};
  rec.mode = mode;
  // Without the flag the list is ignored even if given. With it, the list must finish with
  // PRIMITIVE_TAG_END, the only thing that stops the loop; a repeated tag replaces the earlier
  // one.
  if ((mode & PRIMITIVE_TAGS) && tags != nullptr) {
    for (const primitive_tag* t = tags; t->tag != PRIMITIVE_TAG_END; ++t) {
      if (t->tag == PRIMITIVE_TAG_IMAGE) {
        rec.image = t->image;
        rec.image_width = t->image_width;
        rec.image_height = t->image_height;
      } else if (t->tag == PRIMITIVE_TAG_CLIP && t->clip != nullptr) {
        rec.clip = clip_to_target(*t->clip, width, height);  // plots never leave the target
      }
    }
  }
  // Chosen before the switch because the operations draw through rec.plot.
  rec.plot = plot_for(mode);
  switch (operation) {
    case PRIMITIVE_POINT: rec.plot(rec, rec.shape.left, rec.shape.top, 0, rec.colour); break;
    case PRIMITIVE_LINE:
      // Every point but the last with the mode flags, then the last one plainly.
      plat::line_dda(rec.shape.left, rec.shape.top, rec.shape.right, rec.shape.bottom, plot_line_point, &rec);
      rec.plot(rec, rec.shape.right, rec.shape.bottom, 0, rec.colour);
      break;
    case PRIMITIVE_BOX: draw_box(rec); break;
    case PRIMITIVE_FLOOD_FILL: flood_fill(rec); break;
  }
  return 1;
}

int draw_line_in_window(int window, int x0, int y0, int x1, int y1, std::uint16_t colour,
                        std::uint16_t second_colour) {
  if (!window_exists(window)) return 0;
  std::uint16_t* bits = window_bits(window);
  const plat::Rect shape{x0, y0, x1, y1};
  // Mode 0 selects the solid plot, so the second colour has no effect on the line. A null surface
  // or an empty size makes draw_primitive return 0.
  return draw_primitive(PRIMITIVE_LINE, bits, bits, surface_width(window), surface_height(window), colour,
                        second_colour, &shape, 0);
}

int draw_box_in_window(int window, int x0, int y0, int x1, int y1, std::uint16_t colour, std::uint16_t second_colour,
                       std::uint32_t mode) {
  if (!window_exists(window)) return 0;
  std::uint16_t* bits = window_bits(window);
  const plat::Rect shape{x0, y0, x1, y1};
  // The mode needs BOX_STYLE plus a style flag: without them nothing is drawn, yet the result is
  // still 1. No tags are passed, so PLOT_IMAGE has no image to stamp and draws nothing.
  return draw_primitive(PRIMITIVE_BOX, bits, bits, surface_width(window), surface_height(window), colour,
                        second_colour, &shape, mode);
}
