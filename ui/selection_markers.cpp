#include "ui/selection_markers.h"

std::uint8_t range_display = 0;
std::uint8_t follow_markers_display = 0;

void draw_selection_ellipses() {}
void draw_follow_markers() {}
