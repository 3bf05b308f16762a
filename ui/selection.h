// The single selected unit (199 none or several).
#pragma once
#include <cstdint>

extern std::int32_t selected_unit;
