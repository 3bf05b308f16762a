// The French campaign's levels 20 to 36 (level 19 and the lookout of level
// 34 are written with the generator's other levels): small maps, each a
// lesson won by its own exit rule or its mission clock.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace gen {

// Every French level file of 20 to 36 with its ".dat" companion; level 22
// twice, as "level22b" for the high-colour program and "level22" for the
// 256-colour one.
bool write_french_levels(const std::string& dir);
// The orders ("level%d.txt") and objectives ("oevel%d.txt") of levels 19
// to 36, in French, below textfren.
bool write_french_level_texts(const std::string& dir);
// The speeches the French levels' events name (".\waves\IDSnnnnn.wav").
std::vector<std::string> french_level_speech_files();

// Level 36 (100 x 40): the French fort the party holds, west of the map;
// its palisade from (6, 5) to (30, 30), the small gate (6, 18) whose
// trigger lies on (5, 18), the main gate on row 30, columns 11 to 13, its
// triggers on row 31; the party starts by the commander's house, round
// (18, 14).
constexpr int level36_width = 100, level36_height = 40;
constexpr int level36_fort_x0 = 6, level36_fort_y0 = 5, level36_fort_x1 = 30, level36_fort_y1 = 30;
constexpr int level36_marker_x = 18, level36_marker_y = 14;

// Level 22 (64 x 56): the British fort of cells (37, 33) to (53, 49), its
// fuse of powder (item 41) on row 41 from column 30 to 36, and the scout
// (slot 4, a joiner) who brings the matches, standing by the fuse.
constexpr int level22_fuse_x0 = 30, level22_fuse_x1 = 36, level22_fuse_y = 41;
constexpr int level22_scout_slot = 4, level22_scout_x = 28, level22_scout_y = 44;

// Level 28 (56 x 56): the prisoner (slot 4, a joiner) in the camp of the
// south-east, and his guard (slot 50) who takes him away to cell 780.
constexpr int level28_prisoner_x = 40, level28_prisoner_y = 44;

// The caves of levels 20, 24, 30 and 32 (".\leveldat\caves%d.lev", of the
// surface map's size): the surface cell of the entrance and the cave cell
// where the party arrives, which is also the way back up.
struct french_cave {
  std::int32_t entrance, arrival;
};
constexpr french_cave level20_cave{2572, 2500}, level24_cave{2658, 2586}, level30_cave{1332, 1332},
    level32_cave{1146, 1144};

}  // namespace gen
