// Printing a panel or the view: the pixels of the view (surface 100, its
// 800 x 600 top-left) or of a floating window's front surface (0 to 34) as
// a PNG page, handed to the print spooler, or kept as a file.
//
// KSN_PRINT=file never calls the spooler (the default on the headless
// desktop), KSN_PRINT=lp always does; a page that is not queued is kept as
// "impression-YYYYMMDD-HHMMSS.png" in KSN_PRINT_DIR, else $HOME/ksn-prints,
// else the game folder's "prints".
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// 0 when the page was queued; 1 otherwise (kept as a file, or nothing
// could be written: the "Problème Imprimante" box).
int print_panel(int surface);
// The page's scale in percent of the paper's width: a window of w pixels
// as the view's 800 take the page (at most 100).
int print_scaling(int surface, int width);
// The surface's pixels as 0x00RRGGBB, through the palette in use; false for
// a surface that names no window.
bool surface_rgb(int surface, std::vector<std::uint32_t>& pixels, int& width, int& height);
// Where the last page went ("" when queued or nothing was written).
extern std::string last_kept_print;
