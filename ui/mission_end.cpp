#include "ui/mission_end.h"

std::uint8_t mission_end_code = 0;
