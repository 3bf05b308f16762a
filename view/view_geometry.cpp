#include "view/view_geometry.h"

std::int32_t view_zoom = 25;
std::int32_t view_width = 0;
std::int32_t view_height = 0;
std::int32_t view_cols = 0;
std::int32_t view_rows = 0;
