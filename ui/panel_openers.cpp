/*
 * Holds the unit number for the character sheet, 0 at start.
 */
#include "ui/panel_openers.h"

int character_window_unit = 0;
