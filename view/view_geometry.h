// The geometry of the map view.
#pragma once
#include <cstdint>

extern std::int32_t view_zoom;   // 25 (1x), 50 (2x) or 100 (4x)
extern std::int32_t view_width;  // pixels of the view
extern std::int32_t view_height;
extern std::int32_t view_cols;  // cells of the view
extern std::int32_t view_rows;
// The world pixel at the view's top-left: scroll_x * 25, scroll_y * 25 while
// the main view draws; a close-up points it at its own area.
extern std::int32_t view_origin_x;
extern std::int32_t view_origin_y;

// The zoom the view draws and presents with. Settings and saved games bring
// view_zoom in; any value other than 25, 50 or 100 counts as 25, so nothing
// divides by it or presents a part of the buffer that was never drawn.
int view_zoom_in_use();
