// What follows the reading of a save stream: the exit marker, the options,
// the clock, the reopened panels and the scripted demolitions put back.
#pragma once
#include <cstdint>

// full: a slot save or the crash save; restore_variant: put back `variant`
// as the terrain variant (a plain load on a campaign map).
void run_after_load_steps(std::uint8_t full, bool restore_variant, std::uint8_t variant);
