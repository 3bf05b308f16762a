// The menu windows and the end-of-mission screens as the game screen and
// the front end open them: the options (window 8), the load and save menu
// (window 10) with its save slots (window 33), the hall of fame (window 22),
// the result and statistics screens.
#pragma once
#include "frontend/hall_of_fame.h"
#include "frontend/load_save_menu.h"
#include "frontend/mission_result.h"
#include "frontend/options_window.h"
#include "frontend/save_slots.h"
