#include "movement/route_drawing.h"

#include "app/call_log.h"

void draw_path_preview() { note_call("draw_path_preview"); }
