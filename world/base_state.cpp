#include "world/base_state.h"

// The fort's state file is not built yet: the fort starts as its level file has it.
std::uint8_t load_base_state(const char*, int) { return 0; }
