// The title screen's picture: in the high-colour program the picture with
// its TGA overlay, in the 256-colour program (KSN_PALETTE8) the picture alone.
#include "frontend/title_screen.h"

#include "gfx/image_reader.h"
#include "gfx/pcx.h"
#include "gfx/surfaces.h"
#include "resources/string_table.h"

void draw_title_screen() {
  const char* picture = res::find_string(14017);
  load_pcx_picture(100, picture ? picture : ".\\pcx\\sides2.pcx", 0, 0, PCX_NO_PRESENT);
#if !KSN_PALETTE8
  load_image_into_window(100, nullptr, ".\\tga\\sides2.tga", nullptr, 0);
#endif
  save_surface(100);
}
