// The 256-colour program's fade to black darkens the palette; until it is
// built the fade only notes its call.
#if KSN_PALETTE8
#include "app/call_log.h"
#include "gfx/screen_fade.h"

void fade_out_screen() { note_call("fade_out_screen"); }
#endif
