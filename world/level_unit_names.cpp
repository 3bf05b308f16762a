#include "world/level_unit_names.h"

// The per-level names come with the sub-map state files; none yet.
void apply_special_names() {}
