// The cells of the home-fort map where raids come in and go out.
#pragma once
#include <cstdint>

// Where a raid group enters and raiders leave: (84, 0) on the British fort
// map, (199, 171) on the French one (by the local player's side).
std::int32_t raid_entry_cell();
