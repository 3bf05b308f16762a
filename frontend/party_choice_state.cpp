/*
 * Provides zero-initialised storage for the party marks, indexed by unit slot.
 */
#include "frontend/party_choice_state.h"

std::array<std::uint8_t, unit_slots> party_selection_marks{};
