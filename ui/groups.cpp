#include "ui/groups.h"

#include "app/call_log.h"

bool group_defined(int) { return false; }
void assign_group(int group) { note_call("assign_group", group); }
void select_group(int group, int centre) { note_call("select_group", group * 10 + centre); }
void set_formation_from_selection() { note_call("set_formation_from_selection"); }
