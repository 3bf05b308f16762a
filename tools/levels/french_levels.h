// The French campaign's levels 20 to 36 (level 19 and the lookout of level
// 34 are written with the generator's other levels, level 19's camp of
// soldiers comes from here): small maps, each a lesson won by its own exit
// rule or its mission clock.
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
// Level 19, the side's first mission: the British camp its orders tell of,
// north of the wall, on the common small map: two worn soldiers looking
// north, who stay at their posts until the party comes, a first fight a
// newcomer's party wins. Nobody else but the party stands there.
constexpr int level19_camp_slot = 50, level19_camp_size = 2, level19_camp_x = 20, level19_camp_y = 6;
void place_level19_camp();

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

// Level 20 (60 x 44): its clock starts once one of the party stands in the
// village's corner of the map, columns 0 to 43 and rows 0 to 32; a dirt
// track runs along the corner's east and south sides, just outside it.
constexpr int level20_clock_x1 = 43, level20_clock_y1 = 32;
constexpr std::uint16_t level20_track_tile = 84;  // bare earth, walked on

// Level 22 (64 x 56): the British fort of cells (37, 33) to (53, 49), its
// gate on the west side watched by a sentry outside it (slot 64), who sees
// ten cells round him and so nobody west of column 26; the fuse of powder
// (item 41) on row 41 from the gate west to column 24, out of his sight at
// that end; and the scout (slot 4, a joiner) who brings the matches,
// waiting south-west of that end, out of sight too.
constexpr int level22_fuse_x0 = 24, level22_fuse_x1 = 36, level22_fuse_y = 41;
constexpr int level22_scout_slot = 4, level22_scout_x = 22, level22_scout_y = 44;
constexpr int level22_sentry_slot = 64, level22_sentry_x = 36, level22_sentry_y = 39;

// Level 23 (80 x 72): the guide, the side's hero, in party slot 5; met,
// he walks along the road from his start cell by the flag to its way into
// the woods of the ambush, the woods' edge, and waits there; he makes off
// for the post's camp at the road's end (cell 5156) once one of the party
// is in the woods, which begin on row 32 on both sides of the road (column
// 16), where the ambush warning begins. The post's man who stays in cover,
// deeper in the woods west of the road, while the others come out.
constexpr int level23_guide_slot = 5;
constexpr int level23_guide_start_x = 43, level23_guide_start_y = 9;  // the party's start cell of his slot
constexpr int level23_guide_x = 16, level23_guide_y = 31;
constexpr int level23_road_bend_y = 15;  // the row where the road (and his walk) turns straight south-west
constexpr int level23_woods_y = 32;
constexpr int level23_camp_x = 36, level23_camp_y = 64;
constexpr int level23_hidden_slot = 53, level23_hidden_x = 6, level23_hidden_y = 37;

// Level 30 (60 x 40): the ridge across the north, its crest along row 5
// at heights up to 5 on its highest hill round column 17, the plain at
// height 0 south of row 10; rocks (non-blocking stony ground) on its crest.
constexpr int level30_crest_y = 5, level30_hill_x = 17, level30_hill_height = 5;
// Its woods east of the flag, which the orders send the party through, and
// the sentry on the plain north of them.
constexpr int level30_woods_x0 = 24, level30_woods_y0 = 14, level30_woods_x1 = 37, level30_woods_y1 = 27;
constexpr int level30_sentry_x = 30, level30_sentry_y = 10;
constexpr std::uint16_t level30_rock_tile = 998;

// Level 25: the messenger, an officer of ours who goes with the leader.
constexpr int level25_messenger_slot = 8;

// Level 26 (40 x 30, night): the British camp's fire, its four men sitting
// south of it with their backs to the party's side.
constexpr int level26_fire_x = 19, level26_fire_y = 5;

// Level 28 (200 x 56): the prisoner (slot 4, a joiner) in the camp of the
// south-east, and his guard (slot 50), who sets off after his wait for
// cell 780, the map's north-east corner (180, 3), where his arrival has
// the prisoner shot.
constexpr int level28_width = 200, level28_height = 56;
constexpr int level28_prisoner_x = 40, level28_prisoner_y = 44;
constexpr int level28_guard_wait = 150;

}  // namespace gen
