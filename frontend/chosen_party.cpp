/*
 * The panel draws nothing: the function's body is empty.
 */
#include "frontend/chosen_party.h"

void draw_chosen_party() {}
