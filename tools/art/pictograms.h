// Small pictures that say what a thing is at a glance: the items (a musket,
// a knife, an axe, a bottle, a key...) and the skills (a red cross for
// medicine, a spyglass, a bear's paw...), each painted in the art palette
// into a 25 x 25 box with index 0 round it. The shop's wares, the items on
// the ground and in the bag, and the skill icons are all made of them, so
// the same thing looks the same wherever the player meets it.
#pragma once
#include <array>
#include <cstdint>

#include "tools/art/canvas.h"

namespace gen {

using pictogram = std::array<std::uint8_t, 625>;

// Item kind 1 to 69 (0 and unknown kinds: blank).
pictogram item_pictogram(int kind);
// The laid mantrap snapping shut on its victim: stage 1 to 3 (stage 0 is
// the trap item itself).
pictogram sprung_trap_pictogram(int stage);
// The picture with a pixel of the darkest wood round it, so that it stands
// out on grass and snow.
pictogram outlined(const pictogram& p);
// Skill 0 to 16 (others: blank).
pictogram skill_pictogram(int skill);
// A shade darker by n within the colour's ramp (art/art.h), the ramp's
// darkest at most.
int darker_shade(int colour, int n);
// Lays a pictogram's drawn pixels on a canvas with its top left at (x, y).
void stamp_pictogram(const canvas& c, const pictogram& p, int x, int y);

}  // namespace gen
