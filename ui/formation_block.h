// The formation window's moveable memory block; null while not allocated.
#pragma once
#include "platform/types.h"

extern plat::Hglobal formation_block;
