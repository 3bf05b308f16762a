// The frames of animals and of units in a borrowed shape.
#pragma once

// The sprite frame of an animal, an object or a unit wearing a deer or
// beaver skin, by its form (the skin's, else its sprite code), its facing
// group and whether it moves; advances its counter (+119).
int npc_animation_frame(int unit);
