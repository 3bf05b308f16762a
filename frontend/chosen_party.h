// The chosen-party panel of the party selection.
#pragma once

void draw_chosen_party();
