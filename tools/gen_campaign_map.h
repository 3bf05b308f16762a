// The campaign map of levels 6 (by day) and 7 (at night), 200 x 154: the
// British camp in the south-west, a river across the map from north to
// south with a bridge in the north and one in the south, and the French on
// its east bank.
#pragma once

namespace gen {

constexpr int campaign_width = 200, campaign_height = 154;
// The party's start marker.
constexpr int campaign_marker_x = 20, campaign_marker_y = 130;
// The river's first water column on row y; it is three cells wide.
int campaign_river_x(int y);

// A torch in the last bag slot, lit: the level start equips it.
void give_torch(int slot);

// Grass of many codes with mud and woods, the river with its two bridges,
// a stream by the camp, stone walls, a rock field, five huts of buildings
// 1 to 5, items and traps.
void paint_campaign();
// The people both levels share: the party of eight, the rangers who keep
// its camp, the French post at the north bridge and their camp on the east
// bank, animals in the woods and swimmers in the river; at night
// (`variant` 2) the camp's rangers and the French carry torches. Each
// level's own French (level 6's picket and the hero, level 7's cannon and
// its crew) are its rules'.
void populate_campaign(int variant);

}  // namespace gen
