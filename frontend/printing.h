// Printing a panel or the view. Not built yet: a print request only notes
// its call.
#pragma once

void print_panel(int surface);
