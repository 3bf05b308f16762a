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
// The display name (strings 20397 to 20439) of the roster hero of the own
// side who speaks with the voice of a roster id: entry voice - 1 on the
// British side, voice - 4 on the French side. Null for a roster id without
// a voice or an entry outside the 43 names.
const char* side_hero_name(int roster_id);
// The entry (0 to 42) of the display name a unit's name is, -1 for none:
// the roster hero a copy renamed after him plays.
int hero_of_display_name(const char* name, int size);
