#include "ui/selection.h"

std::int32_t selected_unit = 199;
