// The campaign's panels opened from the message window: the mission choice
// (window 23) and the name panel (window 25). Until they are built the
// openers only note their calls.
#pragma once

void open_mission_choice();
void open_name_panel();
