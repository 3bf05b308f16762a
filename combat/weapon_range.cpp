#include "combat/weapon_range.h"

// Until the combat rules exist every weapon reaches the placement default.
int weapon_range(int) { return 5; }
