// Constructors of the composite controls: several consecutive slots that
// work together (see list_widgets.h for their slots). Each returns its first
// slot, or 0 when the window's range could not take every part.
#pragma once
#include <cstdint>

// A drop-down of string-table choices: header at (x, y), value box at
// (box_x, box_y), as wide as the longest choice + 8; its list opens under
// the box.
int create_list_box(int id, int x, int y, int box_x, int box_y, int first_string_id, int choices, int colour,
                    std::uint32_t flags);
// A list box of `rows` fixed-length strings `stride` bytes apart, `page_rows`
// shown, with its scroll bar at its right. Of the flags the list keeps 0x80
// (double clicks) and 0x10000 (the pixel look, placed 2 pixels right and
// down).
int create_drop_list(int id, int x, int y, int rows, int page_rows, int colour, std::uint32_t flags,
                     const char* row_texts, int stride, int width, int text_x_offset);
// A horizontal scroller of `positions` positions: arrows of arrow_w x
// arrow_h around a track of track_w x track_h, its thumb as wide as an
// arrow; pictures from `sheet` (frames 0 left, 2 right, 4 thumb).
int create_scrolling_list(int id, int x, int y, int arrow_w, int arrow_h, int track_w, int track_h, int positions,
                          int track_colour, void* sheet, std::uint32_t track_flags);
