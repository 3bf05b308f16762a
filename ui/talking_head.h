// The shopkeeper's talking head.
#pragma once

void stop_talking_head();  // stops its timer and frees its frames
