#include "net/unit_replication.h"

#include "app/call_log.h"

void send_unit_updates() { note_call("send_unit_updates"); }
void move_remote_units() { note_call("move_remote_units"); }
void gather_sight_planes() {}
