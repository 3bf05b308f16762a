// Whether a unit has reached its target, and whether the target is within
// weapon range and in sight. Distances are in cells, between the cells of
// the two units' top-left corners.
#pragma once
#include <cstdint>

// The target and squared cell distance of the last approach_or_in_range
// (melee and the AI read them); 199 and 0 before any.
extern std::int32_t measured_target;
extern std::int32_t measured_distance_sq;

// Action 4: beside the target and standing on its destination. Any other
// action beside the target becomes 4 (true once on its pixel goal). Within
// attack_range: true in a boat or on the pixel goal (shot_distance then
// holds the whole cells), else the unit is sent to finish its step on the
// corner cell ahead of it. A target index outside the table is never
// reached.
bool approach_or_in_range(int unit);
// Squared cell distance at most attack_range squared, and in sight.
bool target_in_weapon_range(int unit);
// The target stands within one cell in both directions.
bool beside_target(int unit);
// A unit of the player's side (0, 3 or 4) that stands, no walk under way,
// while its target is beyond attack_range on a cell that side does not see
// (the seen flags of the last world step): nothing would bring the two
// together again, so the attack is over.
bool target_lost_from_sight(int unit);
