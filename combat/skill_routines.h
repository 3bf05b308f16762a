// What each skill does when its button is pressed. Every routine works on
// the selected unit and returns 1 when the skill was used, so that
// onlookers may learn it.
#pragma once

// The routine of skill 0 to 16; 0 for any other number.
int use_skill(int skill);

int use_medicine();      // heals everyone within 25 pixels, an ointment spent unless a kit is fitted
int use_map();           // reveals the whole map under fog, the map spent
int use_camouflage();    // hides the unit, or ends it
int use_tracking();      // trails the nearest enemy, or ends it
int use_dialect();       // speaks the nearest enemy's tongue, or ends it
int use_telescope();     // the long view (not underground, needs the telescope), or ends it
int use_cannon_skill();  // mans a cannon, or leaves it
int use_ambush();        // into cover and waits, or ends it
int use_deer_skin();     // a deer skin put on (one used), or taken off
int use_beaver_skin();   // swims hidden (one skin used), or ends it
