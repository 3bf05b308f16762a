// The shopkeeper's talking head.
#pragma once

// Starts the shopkeeper's head; until it is built it only notes the call.
void start_talking_head();
void stop_talking_head();  // stops its timer and frees its frames
