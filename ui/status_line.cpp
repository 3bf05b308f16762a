/*
 * Puts one line of text on the main view, first restoring the box from the save buffer so that no
 * earlier text shows through; null counts as empty text.
 */
#include "ui/status_line.h"

#include "app/main_windows.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"

namespace {

constexpr int line_x = 11;
constexpr int line_width = 200;
constexpr int line_height = 22;
int line_y() { return view_client_height - 23; }

}  // namespace

void show_status_text(const char* text) {
  restore_rect(100, line_x, line_y(), line_width, line_height, 1);
  draw_string(100, text != nullptr ? text : "", line_x, line_y(), 0, 1);
}

void clear_status_line() { show_status_text(""); }
