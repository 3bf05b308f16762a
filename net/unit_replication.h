// Replication of unit state between the machines of a network game. Not
// built yet: nothing is sent and remote units are not eased; the two world
// step calls only note themselves.
#pragma once

void send_unit_updates();   // after each world step, on every machine
void move_remote_units();   // after it, on slaves
// Before a network save: the sight plane of each player slot into the
// ground tile sheet's buffer.
void gather_sight_planes();
