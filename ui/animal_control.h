// Taming an animal: the hero armed with an animal-control skill is sent at
// an animal of the skill's kind by a click on it.
#pragma once
#include <cstdint>

// True when the unit may take control of one more animal of the kind of
// animal_control_skill: fewer tamed animals of that kind name it as their
// controller than its intelligence and intelligence training together.
bool can_control_more_animals(int unit);
// The hero begins calling the animal: its companion command becomes the
// skill + 1 and its companion the animal; the hero is deselected and both
// stop on the top-left pixel of their cells. In a network game message 165
// tells the other machines (send 1).
void begin_animal_control(int hero, int animal, int skill, int send);
// Message 165 from machine `sender`: {hero, animal, skill}, 16-bit each. It
// is dropped (false) unless 6 bytes long, the hero a present person of the
// sender's player, the animal a present animal and the skill 2, 11, 12 or 16.
bool receive_animal_control(const std::uint8_t* payload, std::uint32_t length, int sender);
