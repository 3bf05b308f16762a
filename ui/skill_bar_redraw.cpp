#include "ui/skill_bar_redraw.h"

#include "app/call_log.h"

// The skill bar comes with the skills: until then it only notes the call and
// its buttons stay hidden.
void redraw_skill_bar(int) { note_call("redraw_skill_bar"); }
