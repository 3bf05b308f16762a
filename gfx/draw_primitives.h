// Pixel primitives of the image library on 16-bit 5-5-5 buffers: points,
// lines, boxes with bevels and fills, and a flood fill, each drawn through a
// plot mode (solid colour, lighten, darken, invert or an image stamp); and
// the area fade of the screen fade-out.
#pragma once
#include <cstdint>

#include "platform/types.h"

enum : int { PRIMITIVE_POINT = 1, PRIMITIVE_LINE = 2, PRIMITIVE_BOX = 4, PRIMITIVE_FLOOD_FILL = 5 };

// Mode flags.
enum : std::uint32_t {
  PRIMITIVE_TAGS = 0x2,  // a tag list follows
  PLOT_IMAGE = 0x4,      // stamp the tag's image
  PLOT_LIGHTEN = 0x10,
  PLOT_DARKEN = 0x80,
  DARKEN_BY_16 = 0x100,
  DARKEN_BY_24 = 0x200,
  PLOT_INVERT = 0x10000,
  BOX_STYLE = 0x400,  // required by every box style below
  BOX_RAISED = 0x800,
  BOX_SUNKEN = 0x1000,
  BOX_FILLED = 0x2000,
  BOX_OUTLINE_FILLED = 0x4000,  // outline in the colour, inside in the second colour
  BOX_OUTLINE = 0x8000,
};

enum : std::int32_t { PRIMITIVE_TAG_END = 0, PRIMITIVE_TAG_IMAGE = 1, PRIMITIVE_TAG_CLIP = 2 };
struct primitive_tag {
  std::int32_t tag = PRIMITIVE_TAG_END;
  const std::uint16_t* image = nullptr;  // tag 1: pixels, width (also the pitch), height
  std::int32_t image_width = 0, image_height = 0;
  const plat::Rect* clip = nullptr;  // tag 2: x1 and y1 exclusive
};

struct primitive_record;
using plot_routine = void (*)(const primitive_record& rec, int x, int y, std::uint32_t mode_word,
                              std::uint16_t colour);

// Everything one call works with.
struct primitive_record {
  std::uint16_t* second_buffer = nullptr;  // no operation reads it
  std::uint16_t* target = nullptr;
  int pitch = 0;  // = the target's width
  int height = 0;
  std::uint16_t colour = 0, second_colour = 0;
  plat::Rect shape{};  // the point, the line's ends or the box's corners
  plat::Rect clip{};   // inside the target, x1 and y1 exclusive
  std::uint32_t mode = 0;
  const std::uint16_t* image = nullptr;
  int image_width = 0, image_height = 0;
  plot_routine plot = nullptr;
};

// Operation 1 point, 2 line, 4 box, 5 flood fill on a target of
// width x height pixels (the width is its pitch). `tags` is read with mode
// flag 0x2 and ends with tag 0. 1, or 0 for any other operation (nothing drawn).
int draw_primitive(int operation, std::uint16_t* second_buffer, std::uint16_t* target, int width, int height,
                   std::uint16_t colour, std::uint16_t second_colour, const plat::Rect* shape, std::uint32_t mode,
                   const primitive_tag* tags = nullptr);
// The region of the seed's colour around (shape x0, y0), found in the whole
// target and plotted inside the clip with the mode flags. 1.
int flood_fill(const primitive_record& rec);

// A line or a box on a floating window's front surface; 0 when the window does not exist.
int draw_line_in_window(int window, int x0, int y0, int x1, int y1, std::uint16_t colour, std::uint16_t second_colour);
int draw_box_in_window(int window, int x0, int y0, int x1, int y1, std::uint16_t colour, std::uint16_t second_colour,
                       std::uint32_t mode);

// Fade modes.
enum : std::uint32_t { FADE_TOWARD_REFERENCE = 0x1, FADE_DOWN = 0x10, FADE_UP = 0x20 };
// One step of a fade over `area` (inclusive corners; none: the whole target),
// cut to the target and the reference: 0x20 every channel up by 1, else 0x10
// every channel of non-black pixels down by 1, else 0x1 every channel a step
// toward the reference's. 1.
int fade_pixels(std::uint16_t* target, int pitch, int height, const std::uint16_t* reference, int reference_pitch,
                int reference_height, const plat::Rect* area, int unused, std::uint32_t mode);
