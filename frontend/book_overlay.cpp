// The frame of a skill-book page over its background: the high-colour
// program draws the TGA overlay; the 256-colour program has no TGA reader
// and shows the page without it.
#include "frontend/intro.h"
#if !KSN_PALETTE8
#include "gfx/image_reader.h"
#include "gfx/surfaces.h"

void draw_book_overlay() { load_image_into_window(surface_main_view, nullptr, ".\\tga\\framed.tga", nullptr, 0); }
#else
void draw_book_overlay() {}
#endif
