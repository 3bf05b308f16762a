// The geometry of the map view.
#pragma once
#include <cstdint>

extern std::int32_t view_zoom;    // 25 (1x), 50 (2x) or 100 (4x)
extern std::int32_t view_width;   // pixels of the view
extern std::int32_t view_height;
extern std::int32_t view_cols;    // cells of the view
extern std::int32_t view_rows;
