// Names given to particular units of particular levels.
#pragma once

void apply_special_names();
