/*
 * Leaves only a call-log entry; no sound is requested here.
 */
#include "sound/ambient_sound.h"

#include "app/call_log.h"

void play_ambient_sound() { note_call("play_ambient_sound"); }
