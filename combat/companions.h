// The four kinds of animal a character can tame and lead: the skill that
// tames each, the task the tamed animal takes and the call it gives when it
// is sent somewhere.
#pragma once
#include <array>
#include <cstdint>

#include "world/unit_record.h"

struct companion_kind {
  std::uint8_t sprite_code;
  std::uint8_t skill;  // also the animal's byte of skill_active naming its hero
  std::uint8_t task;   // the task of a tamed animal of this kind
  const char* call;    // played when it is sent to a cell
};
constexpr std::array<companion_kind, 4> companion_kinds{{
    {22, 11, 11, "FX_EAGL2.WAV"},  // eagle
    {19, 12, 12, "FX_BEAR6.WAV"},  // bear
    {23, 16, 16, "FX_RACCN.WAV"},  // raccoon
    {38, 2, 102, "FX_WOLVE.WAV"},  // wolf
}};

// The kind of a tamed animal (its sprite code with its companion task),
// null for any other unit.
const companion_kind* companion_of(const unit_record& u);
// The kind the animal-control skill tames, null for another skill.
const companion_kind* companion_for_skill(int skill);

// The button of an animal-control skill (wolves 2, eagle eye 11, bears 12,
// raccoons 16) for the selected unit: arms the skill (the next click on an
// animal of its kind tames it), disarms it, or for wolves and bears whose
// charge is not full only refills it. Reports no use: 0.
int arm_animal_control(int skill);
// Carries out the hero's pending companion command once its calling gesture
// has run: the animal clicked, when of the command's kind and not yet
// tamed, takes its companion task and is linked to the hero on every
// machine; the machine of the hero's player also makes it the selection,
// centres the view on it, plays the call and lets onlookers learn. Command
// 33 only centres the view on the hero.
void run_companion_command(int hero);
