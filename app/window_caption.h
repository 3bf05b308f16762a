// The caption every floating window draws itself in the top 18 rows of its
// surface: the two caption strips, the title and the close and minimise
// buttons.
#pragma once
#include <string>

// Not for window 0 or a missing window.
void draw_window_caption(int id);
// After minimising, restoring and repositioning: the buttons move to the
// right end of the client and the minimise button shows the restore look
// while the window is minimised.
void layout_caption_buttons(int id);
// A release on a caption button (user ids 12345 minimise or restore, 12346
// close) that the mouse routing hands over.
void press_caption_button(int slot);
// A path as a caption shows it whole in a window whose client is
// client_width wide, with or without a minimise button: the path itself
// when it fits; else its file's name kept and the folders before it dropped
// from the front, "..." in their place; the name alone when even that is
// too wide.
std::string caption_for_path(const std::string& path, int client_width, bool minimise_button);
