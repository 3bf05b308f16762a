// The unit sprite sets in moveable memory.
#pragma once

int load_unit_sprites();   // locks and rereads every allocated set
void unlock_unit_sprites();
void free_unit_sprites();
