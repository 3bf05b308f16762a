// The art and texts of the front-end screens: the title, the leader choice,
// the party selection, the character sheet and the briefings (map pictures,
// the icon sheet of their tracks and the animation files), the heroes'
// portraits and pictures, and the texts the screens show.
#pragma once
#include <string>

#include "tools/art/canvas.h"

namespace gen {

bool write_front_end_art(const std::string& dir);  // art/front_end_art.cpp
bool write_briefings(const std::string& dir);      // art/briefings.cpp
// Each campaign level's map pictures and tracks, drawn from the level
// files already written below dir (art/level_briefings.cpp).
bool write_level_briefings(const std::string& dir);
bool write_front_end_texts(const std::string& dir);  // texts/front_end_texts.cpp
// The menu windows', result, statistics, hall of fame and credits' art and
// the credits' text (art/menus.cpp).
bool write_menu_art(const std::string& dir);
bool write_shop_art(const std::string& dir);  // art/shop.cpp

// A hero's head and shoulders in the canvas, its hair and facings its own;
// grey paints every part in the grey ramp, and the ground is the index
// behind it (-1: stone).
void hero_bust(const canvas& c, int id, bool grey, int ground);

// The side of a campaign level: 1 to 18 British (0), 19 to 36 French (1).
inline int level_side(int level) { return level >= 19 ? 1 : 0; }

}  // namespace gen
