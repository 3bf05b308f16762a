// The sounds of the surroundings (birds, wind, water) on the game screen.
#pragma once

// One world step of the ambient sounds. Until they play, notes the call.
void play_ambient_sound();
