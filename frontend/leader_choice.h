// The leader and hero choice that a level given on the command line goes to.
#pragma once

// Until the choice screens exist, the command-line level is started at once:
// the party-selection background gives the colour table its palette, the
// level starts for the chosen side and play begins. 1 when play began.
int open_leader_choice();
