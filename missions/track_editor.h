// The developer's editor of the briefing tracks, as the orders screen calls
// it. The editor itself is not built: it is never on, and the orders
// screen's input handler does nothing.
#pragma once
#include <cstdint>

#include "platform/types.h"

extern std::uint8_t track_editor_on;
void open_track_editor();
void orders_mouse_keys(std::uint32_t message, plat::WParam wparam, plat::LParam lparam);
