/*
 * Gives the shared cell index its storage, starting at cell 0.
 */
#include "world/pointer_cell.h"

std::int32_t pointer_cell = 0;
