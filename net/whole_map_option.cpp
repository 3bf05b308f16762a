/*
 * Holds the single shared copy of the option, which starts at 0, not set.
 */
#include "net/whole_map_option.h"

std::int32_t net_whole_map_option = 0;
