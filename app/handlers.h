// The five routines through which a full screen or a floating window receives
// drawing requests, control events, raw input and timer ticks. A null routine
// means that nothing is called.
#pragma once
#include <cstdint>
#include "platform/types.h"

using InputHandler = void (*)(std::uint32_t message, plat::WParam wparam, plat::LParam lparam);
using ControlEventHandler = void (*)(int slot, int user_id, int event);
using DrawHandler = void (*)();
using PostDrawHandler = void (*)(int a, int b);  // called with (0, 4) after the controls are drawn
using TimerHandler = void (*)();

struct handler_set {
  InputHandler input = nullptr;
  ControlEventHandler control_event = nullptr;
  DrawHandler draw = nullptr;
  PostDrawHandler post_draw = nullptr;
  TimerHandler timer = nullptr;
};

// The set the control layer calls (a floating window's while its context is
// entered) and the set of the current full screen.
extern handler_set current_handlers;
extern handler_set main_view_handlers;
