#include "missions/track_editor.h"

#include "app/call_log.h"

std::uint8_t track_editor_on = 0;

void open_track_editor() { note_call("open_track_editor"); }
void orders_mouse_keys(std::uint32_t, plat::WParam, plat::LParam) {}
