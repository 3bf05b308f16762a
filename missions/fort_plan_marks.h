// The marks the orders screen puts on the commander's plan of the fort:
// the side's flag at this visit's exit edge (or on the fort before the
// party is placed) and the labels of the rooms and of the road out. Places
// are the top-left pixels of the flag's icon and the labels' text, on the
// plan of window 4 (640 x 460) and of the full screen (800 x 600).
#pragma once
#include <array>
#include <cstdint>

struct fort_plan_place {
  std::int16_t x, y;
};

enum : int { fort_plan_window4 = 0, fort_plan_full_screen = 1 };

// By picture, side (0 British, 1 French), then edge 0..3 (north, east,
// south, west) and 4, not placed.
constexpr fort_plan_place fort_flag_places[2][2][5] = {
    {{{294, 5}, {568, 163}, {296, 355}, {75, 290}, {235, 240}},
     {{330, 4}, {568, 160}, {383, 355}, {93, 220}, {284, 175}}},
    {{{354, 20}, {614, 192}, {355, 395}, {119, 220}, {291, 274}},
     {{349, 45}, {604, 210}, {405, 420}, {72, 275}, {300, 227}}},
};

struct fort_plan_label {
  int string_id;
  fort_plan_place places[2][2];  // by picture, then side
};

// The rest room, the commander's office, the shop, the reinforcements room
// and the road of communication. Each label is written whole inside its
// picture (the edge drops a letter that would cross it), clear of the
// other labels and of the flag at its places: so the French rest room
// stands left of the flag on the fort (window 4) or above it (full
// screen), the British reinforcements room (window 4) below the rest room,
// the road's label west of the north exit's flag on the British plans and
// far enough west on the French ones for its last letter.
constexpr std::array<fort_plan_label, 5> fort_plan_labels = {{
    {21604, {{{362, 262}, {186, 159}}, {{425, 295}, {225, 199}}}},
    {21605, {{{116, 253}, {154, 192}}, {{170, 290}, {187, 234}}}},
    {21606, {{{275, 230}, {283, 131}}, {{330, 260}, {302, 161}}}},
    {21607, {{{407, 288}, {331, 213}}, {{475, 317}, {354, 265}}}},
    {21608, {{{120, 16}, {445, 78}}, {{180, 15}, {605, 121}}}},
}};
