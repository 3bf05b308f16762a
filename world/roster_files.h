// The roster files of the heroes, "man_data\man%d.dat".
#pragma once

// Start-up: the roster files lose their read-only flag so they can be rewritten.
void clear_roster_file_attributes();
