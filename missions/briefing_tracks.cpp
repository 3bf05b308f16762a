/*
 * Reads a briefing's tracks from its animation file, plays or draws them on the orders window and
 * writes them back. The table briefing_tracks is the shared state: load_briefing_animation fills
 * it, and orders_animation_tick then moves each shown track on by its own anim_delay. Playing uses
 * the table up, since counters run down and finished tracks turn empty, so a second showing needs
 * a fresh load. draw_briefing_animation shows the set at once instead and, through
 * tracks_drawn_whole, stops the tick from growing lines. In a network game loading leaves the
 * table empty, and drawing and ticking do nothing.
 */
#include "missions/briefing_tracks.h"

#include <cstdio>
#include <limits>

#include "app/data_files.h"
#include "app/folders.h"
#include "combat/carried_items.h"
#include "gfx/blitters.h"
#include "gfx/surfaces.h"
#include "missions/fort_plan_marks.h"
#include "missions/orders_screen.h"
#include "missions/track_editor.h"
#include "net/network.h"
#include "platform/files.h"
#include "world/base_state.h"
#include "world/save_stream_io.h"
#include "world/level_state.h"
#include "world/unit_codec.h"
#include "world/unit_table.h"

std::array<briefing_track, briefing_track_count> briefing_tracks{};
std::int32_t current_track = 0;
std::int32_t current_track_point = 0;
std::uint8_t tracks_drawn_whole = 0;
std::array<std::uint8_t, briefing_icon_frames * 625> briefing_icons{};

namespace {

constexpr int icon_size = 25;
constexpr int treasure_map_item = 12;
// Shared by every call of briefing_animation_file: the next call overwrites the name, so a caller
// that keeps it must copy it.
char animation_name[64];

bool icon_track(std::uint8_t type) {
  return type == TRACK_START_POINT || type == TRACK_MISSION_GOAL || type == TRACK_ARRIVAL_POINT ||
         type == TRACK_BRITISH_FLAG || type == TRACK_FRENCH_FLAG || type == TRACK_BOUNCING_ARROW;
}
bool line_track(std::uint8_t type) { return type == TRACK_OUR_ROUTE || type == TRACK_THEIR_ROUTE; }

// The frame an icon track shows when the whole set is drawn: its type less
// one, with the start and arrival marks trading frames.
int static_frame(std::uint8_t type) {
  if (type == TRACK_START_POINT) return 2;
  if (type == TRACK_ARRIVAL_POINT) return 0;
  return type - 1;
}

// A line's points run from 0 to its last point, never past the 100 it has.
int last_drawn_point(const briefing_track& t) {
  return t.last_point > briefing_track_points - 1 ? briefing_track_points - 1 : t.last_point;
}

void draw_icon(int frame, int x, int y) {
  // A track's type and direction come straight from the file, so a frame beyond the sheet's last,
  // 25, is dropped here.
  if (frame < 0 || frame >= briefing_icon_frames) return;
  blit_frame8(orders_window, frame, x, y, icon_size, icon_size, briefing_icons.data());
}

void draw_point(const briefing_track& t, int n) {
  if (n < 0 || n >= briefing_track_points) return;
  const briefing_point& p = t.points[std::size_t(n)];
  if (p.x <= 0) return;
  // Type 11 uses frames 10 to 17 and type 19 frames 18 to 25, one for each direction: 19 - 1 + 6
  // gives 24 for east.
  draw_icon(t.type - 1 + p.direction, p.x, p.y);
}

// Stops at -32768. One step further would wrap to a large positive delay and hide a track already
// showing.
void briefing_count_down(std::int16_t& v) {
  if (v > std::numeric_limits<std::int16_t>::min()) --v;
}

// The fort's flag stands at this visit's exit edge once the party has been
// placed, else on the fort itself.
void place_fort_flag(briefing_track& t) {
  const int side = local_side() == 1 ? 1 : 0;
  // Places 0 to 3 are the exit edges and 4 is the fort. A visit kind of 4 or more falls back to
  // edge 0.
  const int k = base_party_placed ? (base_visit_kind < 4 ? base_visit_kind : 0) : 4;
  const fort_plan_place p = fort_flag_places[orders_window == 4 ? fort_plan_window4 : fort_plan_full_screen][side][k];
  t.type = side == 1 ? TRACK_FRENCH_FLAG : TRACK_BRITISH_FLAG;
  t.icon_x = p.x;
  t.icon_y = p.y;
}

bool party_carries_treasure_map() {
  const int n = party_count < 0 ? 0 : (party_count > 8 ? 8 : party_count);
  for (int s = 0; s < n; ++s)
    if (unit_table[std::size_t(s)].status == 0 && has_item(s, treasure_map_item, 0)) return true;
  return false;
}

std::int16_t le16s(const std::uint8_t* p) { return std::int16_t(get_le16(p)); }

}  // namespace

// Each track takes 612 bytes: 8 of header, 100 points of 6 bytes from offset 8, then the icon
// position at 608. current_track follows the last track, at 12240. Counters are written as they
// stand, even if the tick has moved them.
std::vector<std::uint8_t> encode_briefing_tracks() {
  std::vector<std::uint8_t> out(briefing_file_bytes, 0);
  for (int i = 0; i < briefing_track_count; ++i) {
    const briefing_track& t = briefing_tracks[std::size_t(i)];
    std::uint8_t* p = out.data() + i * briefing_track_bytes;
    p[0] = t.type;
    p[1] = t.spare;
    put_le16(p + 2, std::uint16_t(t.anim_delay));
    put_le16(p + 4, std::uint16_t(t.duration));
    put_le16(p + 6, std::uint16_t(t.last_point));
    for (int k = 0; k < briefing_track_points; ++k) {
      const briefing_point& q = t.points[std::size_t(k)];
      std::uint8_t* r = p + 8 + 6 * k;
      put_le16(r, std::uint16_t(q.x));
      put_le16(r + 2, std::uint16_t(q.y));
      r[4] = q.direction;
      r[5] = q.spare;
    }
    put_le16(p + 608, std::uint16_t(t.icon_x));
    put_le16(p + 610, std::uint16_t(t.icon_y));
  }
  put_le32(out.data() + briefing_track_count * briefing_track_bytes, current_track);
  return out;
}

void decode_briefing_tracks(const std::uint8_t* bytes, std::size_t n) {
  std::vector<std::uint8_t> image(briefing_file_bytes, 0);
  for (std::size_t i = 0; i < n && i < image.size(); ++i) image[i] = bytes[i];
  for (int i = 0; i < briefing_track_count; ++i) {
    briefing_track& t = briefing_tracks[std::size_t(i)];
    const std::uint8_t* p = image.data() + i * briefing_track_bytes;
    t.type = p[0];
    t.spare = p[1];
    t.anim_delay = le16s(p + 2);
    t.duration = le16s(p + 4);
    t.last_point = le16s(p + 6);
    for (int k = 0; k < briefing_track_points; ++k) {
      briefing_point& q = t.points[std::size_t(k)];
      const std::uint8_t* r = p + 8 + 6 * k;
      q.x = le16s(r);
      q.y = le16s(r + 2);
      q.direction = r[4];
      q.spare = r[5];
    }
    t.icon_x = le16s(p + 608);
    t.icon_y = le16s(p + 610);
  }
  current_track = get_le32(image.data() + briefing_track_count * briefing_track_bytes);
}

const char* briefing_animation_file() {
  const bool french = local_side() == 1;
  // load_briefing_animation tests the exact opposite of this condition before it places the flag,
  // so the two must change together: the flag belongs on the fort plans, not on a level's map.
  if (base_mode == 0 || orders_fresh_placement) {
    std::snprintf(animation_name, sizeof animation_name, ".\\anim\\level%d.ani", int(level_number));
  } else if (orders_window == 4) {
    std::snprintf(animation_name, sizeof animation_name, french ? ".\\anim\\levelfrp.ani" : ".\\anim\\levelbrp.ani");
  } else {
    std::snprintf(animation_name, sizeof animation_name, french ? ".\\anim\\levelfr.ani" : ".\\anim\\levelbr.ani");
  }
  return animation_name;
}

// An empty type is enough to keep a track from being drawn; points, last_point and icon position
// keep their old values.
void clear_briefing_tracks() {
  for (briefing_track& t : briefing_tracks) {
    t.type = 0;
    t.anim_delay = 0;
    t.duration = 0;
  }
}

int load_briefing_animation() {
  // Emptied before any return, so a failed read or a network game never leaves the previous
  // briefing's tracks behind.
  briefing_tracks.fill(briefing_track{});
  if (network_mode != 0) return 0;
  if (!game_folder.empty()) plat::set_current_folder(game_folder);
  std::vector<std::uint8_t> image(briefing_file_bytes, 0);
  const std::int64_t got = read_data_bytes_quiet(briefing_animation_file(), 0, image.data(),
                                                 std::uint32_t(image.size()));
  if (got < 0) return 0;
  decode_briefing_tracks(image.data(), image.size());
  if (base_mode != 0 && !orders_fresh_placement) {
    // Overwrites the type and position of the file's first track, which keeps its own delay and
    // duration.
    place_fort_flag(briefing_tracks[0]);
  } else if ((level_number == 3 || level_number == 12) && party_carries_treasure_map()) {
    // The arrow takes the first empty track, with the timing the file holds there; if all twenty
    // are in use, none appears.
    for (briefing_track& t : briefing_tracks) {
      if (t.type != TRACK_EMPTY) continue;
      t.type = TRACK_BOUNCING_ARROW;
      t.icon_x = level_number == 3 ? 192 : 217;
      t.icon_y = level_number == 3 ? 43 : 68;
      break;
    }
  }
  return 1;
}

void save_briefing_animation() {
  const std::string name = briefing_animation_file();
  if (!game_folder.empty()) plat::set_current_folder(game_folder);
  const std::vector<std::uint8_t> image = encode_briefing_tracks();
  bool created = false;
  // The install folder is tried only when the first write failed without creating a file; the
  // outcome of that second write is not reported.
  if (write_whole_file(name, image.data(), image.size(), &created) || created || install_folder.empty()) return;
  write_whole_file(install_folder + name, image.data(), image.size());
}

void draw_briefing_animation(int reload) {
  if (network_mode != 0) return;
  tracks_drawn_whole = 1;
  if (reload == 1) load_briefing_animation();
  for (const briefing_track& t : briefing_tracks) {
    if (icon_track(t.type)) {
      draw_icon(static_frame(t.type), t.icon_x, t.icon_y);
    } else if (line_track(t.type)) {
      for (int n = 0; n <= last_drawn_point(t); ++n) draw_point(t, n);
    }
  }
  if (orders_window == 4) present_rect(4, 0, -18, 640, 480);
  else present_rect(100, 0, 0, 800, 600);
}

namespace {

// Restores a box of the briefing from its saved picture and presents it.
void refresh_box(int x, int y, int w, int h) { restore_rect(orders_window, x, y, w, h, 1); }

// The count drops before it is tested, so a delay of 1 shows the icon on the first pass.
void animate_icon(briefing_track& t) {
  briefing_count_down(t.anim_delay);
  const int d = t.anim_delay;
  if (d > 0) return;
  const int x = t.icon_x, y = t.icon_y;
  if (t.type == TRACK_BRITISH_FLAG || t.type == TRACK_FRENCH_FLAG) {
    // A British flag (type 4) shows frame 5 at 0, 3 at -5, 4 at -10, 3 at -15 and 5 again at -20.
    const int frame = d % 20 == 0 ? t.type + 1 : d % 10 == 0 ? t.type : d % 5 == 0 ? t.type - 1 : -1;
    if (frame >= 0) {
      // Restored and redrawn before one present, so that the screen never
      // shows the box without its flag.
      restore_rect(orders_window, x, y, icon_size, icon_size, 0);
      draw_icon(frame, x, y);
      present_rect(orders_window, x, y, icon_size, icon_size);
    }
  } else if (t.type == TRACK_BOUNCING_ARROW) {
    if (d % 10 == 0) {
      const int at = d % 20 == 0 ? y - 5 : y;
      // The margin of 5 above and below covers the arrow's other position. With y 43 it stands at
      // 43 or 38, and the boxes 33 to 68 and 38 to 73 each hold both.
      refresh_box(x, at - 5, icon_size, icon_size + 10);
      draw_icon(t.type - 1, x, at);
      present_rect(orders_window, x, at - 5, icon_size, icon_size + 10);
    }
  } else if (d == 0) {
    draw_icon(t.type - 1, x, y);
    present_rect(orders_window, x, y, icon_size, icon_size);
  }
  // Comes after the drawing, so an icon due in this same pass is still erased. A negative duration
  // is never reached, and the icon stays.
  if (d == -int(t.duration)) {
    refresh_box(x, y - 5, icon_size, icon_size + 10);
    t.anim_delay = 0;
    t.type = TRACK_EMPTY;
  }
}

// Draws a point every 10 counts and lowers last_point each time. With last_point 2, points 0, 1
// and 2 come at 0, -10 and -20; last_point is then -1 and the next pass empties the track. Nothing
// is restored, so the drawn points remain.
void grow_line(briefing_track& t) {
  if (t.anim_delay > 0) {
    --t.anim_delay;
    return;
  }
  if (t.last_point < 0) {
    t.type = TRACK_EMPTY;
    return;
  }
  if (t.anim_delay % 10 == 0) {
    const int n = -t.anim_delay / 10;
    draw_point(t, n);
    if (n >= 0 && n < briefing_track_points) {
      const briefing_point& p = t.points[std::size_t(n)];
      present_rect(orders_window, p.x, p.y, icon_size, icon_size);
    }
    // A line longer than its 100 points ends with its hundredth.
    t.last_point = n >= briefing_track_points - 1 ? std::int16_t(-1) : std::int16_t(t.last_point - 1);
  }
  briefing_count_down(t.anim_delay);
}

}  // namespace

void orders_animation_tick() {
  if (track_editor_on || network_mode != 0) return;
  // Counters fall by 2 a tick, but in single steps: the drawing tests look for exact values such
  // as -5, which a step of 2 could jump over.
  for (int pass = 0; pass < 2; ++pass) {
    for (briefing_track& t : briefing_tracks) {
      if (icon_track(t.type)) animate_icon(t);
      else if (line_track(t.type) && tracks_drawn_whole == 0) grow_line(t);
    }
  }
}
