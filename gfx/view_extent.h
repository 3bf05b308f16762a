// The visible extent of the map view: its size in pixels and cells at the
// zoom, the scroll origin pulled back inside the map, and view_rect.
#pragma once

void compute_view_extent();
