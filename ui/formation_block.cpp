/*
 * Defines the one handle to the formation window's picture memory.
 */
#include "ui/formation_block.h"

plat::Hglobal formation_block = nullptr;
