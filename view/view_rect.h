// The visible part of the map in world pixels, set with the view's extent.
#pragma once
#include "platform/types.h"

extern plat::Rect view_rect;
