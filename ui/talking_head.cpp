#include "ui/talking_head.h"

// Nothing plays a talking head yet, so there is nothing to stop.
void stop_talking_head() {}
