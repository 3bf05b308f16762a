/*
 * Holds one zero-filled buffer with room for eight 625-byte flag frames.
 */
#include "net/team_flags.h"

std::array<std::uint8_t, 8 * 625> flag_marker_sprites{};
