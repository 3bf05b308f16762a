// The animated tracks of a briefing map: start, objective and arrival
// marks, blinking flags, a bouncing arrow and dotted route lines that grow
// point by point. Twenty tracks make an animation file of ".\anim\".
#pragma once
#include <array>
#include <cstdint>
#include <vector>

constexpr int briefing_track_count = 20;
constexpr int briefing_track_points = 100;
constexpr int briefing_track_bytes = 612;
constexpr int briefing_file_bytes = briefing_track_count * briefing_track_bytes + 4;  // the tracks and current_track

// Track types.
enum : std::uint8_t {
  TRACK_EMPTY = 0,
  TRACK_START_POINT = 1,
  TRACK_MISSION_GOAL = 2,
  TRACK_ARRIVAL_POINT = 3,
  TRACK_BRITISH_FLAG = 4,
  TRACK_FRENCH_FLAG = 7,
  TRACK_BOUNCING_ARROW = 10,
  TRACK_OUR_ROUTE = 11,
  TRACK_THEIR_ROUTE = 19,
};

struct briefing_point {
  std::int16_t x = 0;  // 0 or less: not drawn
  std::int16_t y = 0;
  std::uint8_t direction = 0;  // 0..7: S, SW, W, NW, N, NE, E, SE
  std::uint8_t spare = 0;
};

struct briefing_track {
  std::uint8_t type = 0;
  std::uint8_t spare = 0;
  std::int16_t anim_delay = 0;  // counts down before the track shows, and on below 0 while it shows
  std::int16_t duration = 0;    // an icon is erased when anim_delay reaches -duration
  std::int16_t last_point = 0;  // index of a line's last point; counts down while it grows
  std::array<briefing_point, briefing_track_points> points{};
  std::int16_t icon_x = 0;
  std::int16_t icon_y = 0;
};

extern std::array<briefing_track, briefing_track_count> briefing_tracks;
extern std::int32_t current_track;        // the track editor's track
extern std::int32_t current_track_point;  // the track editor's point
extern std::uint8_t tracks_drawn_whole;   // the whole set was drawn at once: lines no longer grow
// The icon sheet ".\vgk\orders.vgk": 26 frames of 25 x 25.
constexpr int briefing_icon_frames = 26;
extern std::array<std::uint8_t, briefing_icon_frames * 625> briefing_icons;

// The file image of the tracks and current_track (little-endian, no header);
// decoding a short image leaves the missing tail as zeros.
std::vector<std::uint8_t> encode_briefing_tracks();
void decode_briefing_tracks(const std::uint8_t* bytes, std::size_t n);

// The file of the current briefing (by base_mode, the orders window and the side).
const char* briefing_animation_file();
// 1 when a file was read; 0 (no message) when none could be, with every
// track empty. Nothing is read in a network game.
int load_briefing_animation();
void save_briefing_animation();
// Every track at once, reading the file first with reload 1; nothing in a
// network game.
void draw_briefing_animation(int reload);
// The orders screen's timer handler.
void orders_animation_tick();
void clear_briefing_tracks();
