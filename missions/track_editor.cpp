/*
 * Edits the shared briefing_tracks table in place, through the panel's controls and through clicks
 * on the orders map. Both write to the entry picked by current_track, and for line tracks to the
 * point picked by current_track_point, so the type chosen on the panel decides what the next click
 * sets. Icon types keep one position, line types a list of points with directions. Changes stay in
 * memory until button 47 saves them.
 */
#include "missions/track_editor.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/call_log.h"
#include "app/control_builders.h"
#include "app/edit_field.h"
#include "app/floating_window_lifecycle.h"
#include "app/floating_windows.h"
#include "app/folders.h"
#include "app/window_caption.h"
#include "frontend/front_end_screen.h"
#include "gfx/surfaces.h"
#include "missions/briefing_tracks.h"
#include "missions/orders_screen.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "world/settings.h"

std::uint8_t track_editor_on = 0;
std::int32_t editor_status_counter = 0;

namespace {

constexpr int delay_field = 43, duration_field = 44;
constexpr std::uint32_t below_previous = 0x3000;  // same column, under the one before
constexpr plat::WParam h_key = 0x48;

// The edit fields are given these buffers when the panel is made, and track_editor_input reads the
// typed text back from them.
std::array<char, 12> delay_text{};
std::array<char, 12> duration_text{};

// From a file the track number may lie outside the table: it counts as 0.
briefing_track& track() {
  const int t = current_track >= 0 && current_track < briefing_track_count ? current_track : 0;
  return briefing_tracks[std::size_t(t)];
}

int point_index() { return std::clamp(current_track_point, 0, briefing_track_points - 1); }

// A button's id is also the type it stores, so these tests serve for ids and stored types alike.
bool icon_type(int t) { return (t >= 1 && t <= 4) || t == 7 || t == 10; }
bool line_type(int t) { return t == 11 || t == 19; }

void redraw_tracks() { draw_briefing_animation(0); }

// Reading stops at the first character that is no digit: "12ab" gives 12, an empty field 0. The
// clamp makes 40000 into 32767 instead of letting it wrap to a negative number.
std::int16_t typed_value(const char* text) {
  const long v = std::strtol(text, nullptr, 10);
  return std::int16_t(std::clamp<long>(v, -32768, 32767));
}

struct button {
  int id, string;
};
constexpr button column1[] = {{1, 20039},  {2, 20040},   {3, 20041},   {4, 20042},  {7, 20043},
                              {10, 20044}, {101, 20045}, {102, 20046}, {46, 20048}, {47, 20049}};
constexpr button column2[] = {{40, 20050}, {41, 20051}, {42, 20052}};
constexpr button column3[] = {{11, 20053},  {19, 20054},  {200, 20055}, {201, 20056}, {202, 20057}, {203, 20058},
                              {204, 20059}, {205, 20060}, {206, 20061}, {207, 20062}, {50, 20063},  {52, 20064}};

// Only the first button takes x. The rest hang under the control made just before them, so the
// order of creation is the layout.
template <std::size_t N>
void create_column(const button (&b)[N], int x) {
  for (std::size_t i = 0; i < N; ++i) {
    if (i == 0) create_text_button(b[i].id, x, 10, 5, text_of(b[i].string), 0, 0, 0);
    else create_text_button(b[i].id, 0, 2, 5, text_of(b[i].string), 0, 0, below_previous);
  }
}

void draw_editor_panel() { save_surface(track_editor_window); }

}  // namespace

std::string track_editor_status() {
  // Indexed by a point's stored direction, clockwise from south: button 202 stores 2, shown as
  // "W".
  static constexpr const char* directions[8] = {"S", "SW", "W", "NW", "N", "NE", "E", "SE"};
  const briefing_track& t = track();
  int string = 0;
  switch (t.type) {
    case 0: string = 20655; break;
    case 1: string = 20656; break;
    case 2: string = 20657; break;
    case 3: string = 20658; break;
    case 4: string = 20659; break;
    case 7: string = 20660; break;
    case 10: string = 20661; break;
    case 11: string = 20662; break;
    case 19: string = 20663; break;
    default: return "";
  }
  // The texts are the game's own formats: only their numbers and one name
  // are given, in this order.
  char text[160];
  // The argument list must match the text chosen above: 20662 and 20663 get four numbers and a
  // name, the others four numbers.
  const char* format = text_of(string);
  if (line_type(t.type)) {
    const int dir = t.points[std::size_t(point_index())].direction;
    const char* name = dir < 8 ? directions[dir] : "?";
    std::snprintf(text, sizeof text, format, int(editor_status_counter), int(current_track), int(current_track_point),
                  int(t.anim_delay), name);
  } else {
    std::snprintf(text, sizeof text, format, int(editor_status_counter), int(current_track), int(t.anim_delay),
                  int(t.duration));
  }
  return text;
}

char* track_editor_field(int id) {
  if (id == delay_field) return delay_text.data();
  if (id == duration_field) return duration_text.data();
  return nullptr;
}

int open_track_editor() {
  note_call("open_track_editor");
  if (window_exists(track_editor_window)) return 1;
  // The title is split after \xE9 because a hex escape takes in every hex digit that follows, and
  // the "d" of "dition" is one.
  if (!create_floating_window(track_editor_window,
                              "\xE9"
                              "dition_ordres",
                              window_position_x(track_editor_window), window_position_y(track_editor_window), 600, 400,
                              0, draw_editor_panel, track_editor_input, nullptr, show_track_editor_status, nullptr,
                              nullptr, plat::STYLE_BORDER))
    return 0;
  create_column(column1, 10);
  create_column(column2, 200);
  std::snprintf(delay_text.data(), delay_text.size(), "%d", int(track().anim_delay));
  std::snprintf(duration_text.data(), duration_text.size(), "%d", int(track().duration));
  // Both fields hang under the last button of column2, so they must be made before column3 starts
  // a new column.
  create_edit_field(delay_field, EDIT_ANY, 0, 2, 150, 20, 7, 0, delay_text.data(), int(delay_text.size()), 0, 5, 2,
                    below_previous);
  create_edit_field(duration_field, EDIT_ANY, 0, 2, 150, 20, 7, 0, duration_text.data(), int(duration_text.size()), 0,
                    5, 2, below_previous);
  create_column(column3, 400);
  redraw_floating_window(track_editor_window, 0);
  return 1;
}

void track_editor_input(int, int id, int event) {
  if (event == 16) {
    close_floating_window(track_editor_window, 0);
    return;
  }
  if (event == 90000) return;
  briefing_track& t = track();
  if (id == delay_field || id == duration_field) {
    if (event != 2) return;
    if (id == delay_field) t.anim_delay = typed_value(delay_text.data());
    else t.duration = typed_value(duration_text.data());
    return;
  }
  if (icon_type(id)) {
    t.type = std::uint8_t(id);
    t.icon_x = t.icon_y = 10;
    redraw_tracks();
  } else if (line_type(id)) {
    if (window_exists(orders_floating_window)) {
      restore_rect(orders_floating_window, 0, 0, 500, 400, 0);
      present_rect(orders_floating_window, 0, 0, 500, 400);
    }
    t.type = std::uint8_t(id);
    // The line starts over at point 0. last_point and current_track_point are reset together
    // because buttons 50 and 52 move them in step; later points keep their old values.
    t.points[0].x = -1;
    t.anim_delay = 0;
    t.last_point = 0;
    current_track_point = 0;
    t.points[0].direction = 0;
    redraw_tracks();
  } else if (id == 41) {
    current_track = std::min(current_track + 1, briefing_track_count - 1);
  } else if (id == 42) {
    current_track = std::max(current_track - 1, 0);
  } else if (id == 46) {
    load_briefing_animation();
  } else if (id == 47) {
    save_briefing_animation();
  } else if (id == 50) {
    // At the last point neither number moves, so the index stays inside the table and last_point
    // does not run ahead.
    if (current_track_point < briefing_track_points - 1) {
      ++current_track_point;
      ++t.last_point;
    }
  } else if (id == 52) {
    if (current_track_point > 0) {
      --current_track_point;
      --t.last_point;
    }
  } else if (id == 101) {
    t = briefing_track{};
    redraw_tracks();
  } else if (id == 102) {
    // Unlike button 101, which resets the whole entry, this keeps the type and the icon's
    // position.
    for (briefing_point& p : t.points) p.x = p.y = p.direction = 0;
    t.last_point = t.duration = t.anim_delay = 0;
    redraw_tracks();
  } else if (id >= 200 && id <= 207) {
    if (!line_type(t.type)) return;
    t.points[std::size_t(point_index())].direction = std::uint8_t(id - 200);
    redraw_tracks();
  }
}

void show_track_editor_status() {
  const std::string status = track_editor_status();
  if (status.empty() || !window_exists(track_editor_window)) return;
  auto& title = floating_windows[std::size_t(track_editor_window)].title;
  // A caption holds 49 characters.
  const std::size_t n = std::min(status.size(), title.size() - 1);
  std::memcpy(title.data(), status.data(), n);
  title[n] = '\0';
  draw_window_caption(track_editor_window);
  present_rect(track_editor_window, 0, 0, 600, 18);
  // Raised after the text was built, and only when a caption was drawn, so the first status shows
  // the starting value.
  ++editor_status_counter;
}

void orders_mouse_keys(std::uint32_t message, plat::WParam wparam, plat::LParam lparam) {
  // Acting on the release gives one switch per press, however long the key is held and repeats.
  // Switching off stops the clicks but leaves the panel open.
  if (message == plat::MSG_KEYUP && wparam == h_key && developer_mode != 0) {
    track_editor_on = track_editor_on ? 0 : 1;
    if (track_editor_on) open_track_editor();
    return;
  }
  if (message != plat::MSG_LBUTTONUP || !track_editor_on) return;
  // The two halves are signed 16-bit numbers; without the casts a negative coordinate would read
  // as a large positive one.
  const int x = std::int16_t(lparam & 0xFFFF), y = std::int16_t((lparam >> 16) & 0xFFFF);
  briefing_track& t = track();
  if (icon_type(t.type)) {
    // The old icon is wiped before its position changes, since the rectangle comes from the old
    // values: an icon at (10, 10) clears 20 x 30 pixels from (10, 5).
    restore_rect(orders_window, t.icon_x, t.icon_y - 5, 20, 30, 0);
    present_rect(orders_window, t.icon_x, t.icon_y - 5, 20, 30);
    t.icon_x = std::int16_t(x - 12);
    t.icon_y = std::int16_t(y);
    redraw_tracks();
  } else if (line_type(t.type)) {
    briefing_point& p = t.points[std::size_t(point_index())];
    p.x = std::int16_t(x - 12);
    p.y = std::int16_t(y);
    redraw_tracks();
  }
}
