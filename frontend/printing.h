// Printing a panel or the view: the pixels of the view (surface 100, its
// 800 x 600 top-left) or of a floating window's front surface (0 to 34) as
// a PNG page, handed to the print spooler, or kept as a file.
//
// KSN_PRINT=file never calls the spooler (the default on the headless
// desktop), KSN_PRINT=lp always does; lp runs beside the game, which does
// not wait for it. A page that is not queued is kept as
// "impression-YYYYMMDD-HHMMSS.png" in KSN_PRINT_DIR, else $HOME/ksn-prints,
// else the game folder's "prints".
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// 0 when the page was handed to the spooler, whose lp runs beside the game
// (its outcome comes with poll_printing_pages); 1 otherwise (kept as a
// file, or nothing could be written: the "Problème Imprimante" box, with
// the system's reason).
int print_panel(int surface);
// The pages whose lp still runs.
int pages_being_printed();
// Each page whose lp has ended (or ran past its time, and is ended): said
// queued on the error output, else kept as a file as print_panel keeps it.
// The message loop's idle work calls it.
void poll_printing_pages();
// At shutdown: the pages whose lp still runs are ended and kept as files.
void end_printing_pages();
// The page's scale in percent of the paper's width: a window of w pixels
// as the view's 800 take the page (at most 100).
int print_scaling(int surface, int width);
// The surface's pixels as 0x00RRGGBB, through the palette in use; false for
// a surface that names no window.
bool surface_rgb(int surface, std::vector<std::uint32_t>& pixels, int& width, int& height);
// Where the last page went ("" when queued or nothing was written).
extern std::string last_kept_print;
