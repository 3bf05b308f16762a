// Putting a 16-bit picture into a 16-bit target: unscaled with the colour key,
// or stretched onto a convex quad by an integer scan converter (texture
// coordinates in 16.16 fixed point). A source pixel is transparent when its
// bit 15 is set or it equals 0x3E0.
#pragma once
#include <cstdint>
#include "platform/types.h"

// Target rectangle {0, 0, width, height}: the width is also the row pitch.
// The quad's vertices run clockwise from the top-left; tex gives the source
// (u, v) of each vertex. 0 when the target, the quad or the rectangle is missing.
int blit_image(std::uint16_t* target, const plat::Rect* target_rect, const void* shade_map, const plat::Rect* clip,
               int vertex_count, const plat::Point* quad, const plat::Point* tex, const std::uint16_t* source,
               int source_pitch, int source_height);
// The source rectangle {0, 0, w, h} placed on dest {x0, y0, x1, y1}.
int blit_image_rect(std::uint16_t* target, const plat::Rect* target_rect, const void* shade_map, const plat::Rect* clip,
                    const plat::Rect& dest, const std::uint16_t* source, const plat::Rect& source_rect, int flags);

std::int64_t fixed_div(std::int64_t a, std::int64_t b);  // (a << 16) / b, toward zero
std::int64_t fixed_mul(std::int64_t a, std::int64_t b);  // (a * b + 0x8000) >> 16
