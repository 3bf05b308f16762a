// The campaign map of levels 6 (by day) and 7 (at night), 200 x 154: a
// river country. The British rangers' camp lies in the south-west by a
// brook; a track leads from it east to the south bridge of the river that
// crosses the map from north to south, and on along the east bank to the
// French gun; a second bridge in the north. The French hold the east bank:
// a post at the north bridge and a camp between the bridges. Woods grow in
// clumps and in belts along the waters.
#pragma once

namespace gen {

constexpr int campaign_width = 200, campaign_height = 154;
// The party's start marker.
constexpr int campaign_marker_x = 20, campaign_marker_y = 130;
// The river's first water column on row y; it is three cells wide.
int campaign_river_x(int y);

// A torch in the last bag slot, lit: the level start equips it.
void give_torch(int slot);

// Grass, woods, mud banks and tracks, the river with its bridges and the
// brook with its footbridge, the camps' fires, the huts of buildings 1, 2
// and 5 in their regions, and the few things left in the huts and by the
// fires.
void paint_campaign();
// The people both levels share: the party of eight, the rangers round
// their camp's fire, the French post at the north bridge and their camp on
// the east bank, animals in the woods and swimmers in the river; at night
// (`variant` 2) the camp's rangers and the French carry torches. Each
// level's own French (level 6's picket and the hero, level 7's cannon and
// its crew) are its rules'.
void populate_campaign(int variant);

}  // namespace gen
