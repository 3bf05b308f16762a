#include "frontend/party_choice_state.h"

char chosen_character_name[20] = {};
std::array<std::uint8_t, unit_slots> party_selection_marks{};
