// The help spots that drawn help words ("^word^") register on the character
// sheet and in the character window: emptied by the screens that draw
// them, tested under the pointer, and a right click's help text.
#pragma once

void clear_help_hotspots();
// Whether the point lies in one of the recorded spots, edges included.
bool hit_test_help_hotspots(int x, int y);
// A pointer's y in a source's window (1 the character window, 0 the
// character sheet) as the page's words were recorded: the window's page
// lies below its caption.
int help_page_y(int source, int window_y);
// The help of the spot under the pointer (mouse_x, mouse_y in the source's
// window; source 1 the character window, 0 the character sheet) in the
// message window; nothing outside the spots
// or past the character window's skill list.
void show_hotspot_help(int source);
// The character sheet's help of spot i (after the skip of 5): the
// characteristics, then from 8 on the skills the sheet shows.
void character_sheet_help(int i);
