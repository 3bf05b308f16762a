// Sound effects as the world and the view ask for them.
#pragma once

// Plays the named wave of ".\fx\" on the effects group when effects are on.
// Until the sound engine plays, it keeps the name of the last request.
void play_fx(const char* name);
extern const char* last_fx_request;
// The footstep of a moving unit every few animation steps: counts the
// unit's footstep counter and plays the sound of the ground under it.
void play_footstep(int unit);
