// Moveable global memory: blocks reached through a handle and locked to get
// their address. While a block is unlocked the layer may move it; in the
// debug mode it does so on every first lock after an unlock, so code that
// keeps an address across an unlock is caught.
#pragma once
#include <cstdint>
#include "platform/types.h"

namespace plat {

// A zero-filled block of size bytes; null on failure (Fault::global_alloc).
Hglobal global_alloc(std::uint32_t size);
// Lock count + 1; the block's current address (null for an unknown handle).
void* global_lock(Hglobal);
// Lock count - 1 (never below 0); returns the count left.
int global_unlock(Hglobal);
int global_lock_count(Hglobal);
std::uint32_t global_size(Hglobal);  // 0 for an unknown handle
// Changes the size of an unlocked block, keeping its contents and zero-filling
// what is added; false when locked, unknown or out of memory.
bool global_resize(Hglobal, std::uint32_t size);
// Frees the block whatever its lock count; false for an unknown handle.
bool global_free(Hglobal);

// Debug mode (also on when the environment has KSN_MOVE_MEMORY=1).
void set_global_move_debug(bool on);

}  // namespace plat
