/*
 * Holds the view's geometry, its sizes zero until set, and treats unknown zooms as 25.
 */
#include "view/view_geometry.h"

std::int32_t view_zoom = 25;
std::int32_t view_width = 0;
std::int32_t view_height = 0;
std::int32_t view_cols = 0;
std::int32_t view_rows = 0;
std::int32_t view_origin_x = 0;
std::int32_t view_origin_y = 0;

int view_zoom_in_use() { return view_zoom == 50 || view_zoom == 100 ? view_zoom : 25; }
