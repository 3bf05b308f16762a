// Names given to the generic people of a level by their sprite code.
#pragma once

// The name string of a generic person's sprite code; 0 for codes without one.
int generic_name_string(int sprite_code);
// Gives the unit the name and roster id of its sprite code (code 4 becomes
// 30); other codes keep their name and id.
void set_name_by_type(int unit);
// After a level file or a cave map is read: names the level's people by
// their type and turns the generic party joiners into allies.
void apply_special_names();
