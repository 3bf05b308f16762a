#include "net/unit_replication.h"

void send_unit_updates() {}
void move_remote_units() {}
void gather_sight_planes() {}
