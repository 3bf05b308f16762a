// Sliders: their travel offsets, the movement while one is dragged, and the
// track that moves its slider to a press.
#include <algorithm>
#include <climits>

#include "app/control_drawing.h"
#include "app/control_input.h"
#include "app/control_state.h"
#include "app/control_table.h"
#include "app/list_widgets.h"
#include "app/main_windows.h"
#include "gfx/surfaces.h"


namespace {

constexpr std::uint32_t QUIET_MOVE = 0x1;   // the slider does not draw itself
constexpr std::uint32_t TELL_TRACK = 0x2;   // a quiet horizontal move tells its track
constexpr std::uint32_t MASKED = 0x4;       // two-way: counted in the mask buffer
constexpr std::uint32_t SNAPS = 0x10;       // two-way: snaps onto drop targets
constexpr std::uint32_t MOVE_EVENT = 0x20;  // event 1 after each move

control_record& slider_rec(int slot) { return control_table[std::size_t(slot)]; }

bool is_slider(int slot) { return control_present(slot) && slider_rec(slot).type == CONTROL_SLIDER; }

// Callers add or subtract in long long and come back through here, so extreme coordinates saturate
// instead of overflowing int.
int clamp_int(long long v) { return int(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

// One axis: the coordinate from its low limit, the offset stored.
struct axis_place {
  int position, offset;
};
// Offsets outside the travel are pulled to the nearer end. With limits 100 and 200, an offset of
// 30 gives position 130, -5 gives {100, 0} and 150 gives {200, 100}.
axis_place place_on_axis(int low, int high, int d) {
  d = std::max(d, 0);
  const int travel = high - low;
  if (d == 0) return {low, 0};
  if (d > travel) return {high, travel};
  return {low + d, d};
}

void present_in_owner(int slot, const plat::Rect& r) {
  const int surface = control_owner(slot);
  present_rect(surface, r.left, r.top - caption_offset(surface), r.right - r.left, r.bottom - r.top);
}

// The slider leaves its old place and is drawn at the new one; the union of
// both rectangles is presented.
template <typename Move>
void drawn_move(int slot, Move move) {
  // The old rectangle is noted and the background restored while the record still holds the old
  // place; only then may move() change it. Drawing comes after the move, and presenting last, so
  // the erased and the new place appear together.
  note_old_rect(slot);
  restore_under_control(slot);
  redraw_overlapping_controls(slot);
  move();
  note_new_rect(slot);
  draw_control(slot, 4);
  union_dirty_rect();
  present_in_owner(slot, dirty_rect);
}

void drag_horizontal(int slot, int px, int py, int gx) {
  control_record& c = slider_rec(slot);
  // value1 and value3 are the lowest and highest x, value2 the current offset. A pointer outside
  // the range is ignored, not clamped, so the slider waits at its last place. With limits 100 and
  // 200 and a grab offset of 5, px may run from 105 to 205, and px 150 gives x 145 and offset 45.
  if (px < c.value1 + gx || px > c.value3 + gx || py < c.y || py > c.y + c.h) return;
  auto move = [&] {
    c.x = px - gx;
    c.value2 = px - (c.value1 + gx);
    slider_offset = c.value2;
  };
  if (c.flags & QUIET_MOVE) {
    move();
    // The track lies one slot before its slider. Mode 16 redraws it and fires its event without
    // taking the branch that would position the slider again.
    if (c.flags & TELL_TRACK) click_slider_track(slot - 1, 16, 1);
    return;
  }
  drawn_move(slot, move);
  if (c.flags & MOVE_EVENT) fire_control_event(slot, 1);
}

void drag_list_thumb(int slot, int py, int gy) {
  control_record& c = slider_rec(slot);
  const int old_y = c.y;
  const int new_y = py - gy;
  const bool upward = new_y <= old_y;
  // The track is redrawn before the thumb moves, and the thumb is drawn on top at the end.
  redraw_control(slot - 1, 4);
  c.y = new_y;
  c.value1 = new_y - c.value2;
  slider_offset = c.value1;
  // The list sits four slots before its thumb. It is told the direction, 5 for up or no movement
  // and 4 for down, after the new offset has been stored.
  list_box_input(slot - 4, upward ? 5 : 4, 0);
  draw_control(slot, 4);
  // One strip covers both places: a thumb of height 12 going from y 50 to 60 presents 50 to 72.
  const int top = std::min(old_y, new_y), bottom = std::max(old_y, new_y) + c.h;
  present_in_owner(slot, {c.x, top, c.x + c.w, bottom});
}

void drag_vertical(int slot, int px, int py, int gy) {
  control_record& c = slider_rec(slot);
  // On this axis value2 and value4 are the limits and value1 is the offset, so value1 and value2
  // mean something else than in a horizontal slider.
  if (px < c.x || px > c.x + c.w || py < c.value2 + gy || py > c.value4 + gy) return;
  auto move = [&] {
    c.y = py - gy;
    c.value1 = py - (c.value2 + gy);
    slider_offset = c.value1;
  };
  if (c.flags & QUIET_MOVE) {
    move();
    // A quiet vertical slider fires its event whether or not MOVE_EVENT is set.
    fire_control_event(slot, 1);
    return;
  }
  if (c.flags & LIST_THUMB) {
    drag_list_thumb(slot, py, gy);
    return;
  }
  drawn_move(slot, move);
  if (c.flags & MOVE_EVENT) fire_control_event(slot, 1);
}

void drag_two_way(int slot, int px, int py, int gx, int gy) {
  control_record& c = slider_rec(slot);
  // All four values are limits here, which leaves no field for an offset; slider_slot_position
  // works it out from x and y, and slider_offset is not updated.
  if (px < c.value1 + gx || px > c.value3 + gx || py < c.value2 + gy || py > c.value4 + gy) return;
  if (c.flags & QUIET_MOVE) {
    c.y = py - gy;
    c.x = px - gx;
  } else {
    // The mask must lose the rectangle at the old place and gain it at the final one, after any
    // snap, so that the two calls balance from one move to the next.
    if (c.flags & MASKED) mask_rect_remove(c.x, c.y, c.w, c.h);
    note_old_rect(slot);
    restore_under_control(slot);
    redraw_overlapping_controls(slot);
    c.y = py - gy;
    c.x = px - gx + 1;  // one pixel right of the grab point
    if (c.flags & SNAPS) snap_to_drop_target(slot);
    // The rectangle is taken after the snap, so that the place the slider is
    // drawn at is the place presented.
    note_new_rect(slot);
    union_dirty_rect();
    if (c.flags & MASKED) mask_rect_add(c.x, c.y, c.w, c.h);
    draw_control(slot, 4);
    present_in_owner(slot, dirty_rect);
  }
  if (c.flags & MOVE_EVENT) fire_control_event(slot, 1);
}

}  // namespace

void move_dragged_control(int slot) {
  if (!is_slider(slot)) return;  // a drag item holds the mouse without moving
  const int px = mouse_x, py = mouse_y, gx = grab_offset_x, gy = grab_offset_y;
  switch (slider_rec(slot).subtype) {
    case SLIDER_HORIZONTAL: drag_horizontal(slot, px, py, gx); break;
    case SLIDER_VERTICAL: drag_vertical(slot, px, py, gy); break;
    case SLIDER_TWO_WAY: drag_two_way(slot, px, py, gx, gy); break;
    // The left arrow is two slots before the thumb. The direction is 0 when the grabbed point has
    // moved left of the thumb, else 1.
    case SLIDER_SCROLLER_THUMB: step_scroller_dragged(slot - 2, px - gx < slider_rec(slot).x ? 0 : 1); break;
    default: break;
  }
}

// Gives the offset from the low limits, not screen coordinates. The unused axis is 0, and so are
// both for a slot that is no slider.
plat::Point slider_slot_position(int slot) {
  if (!is_slider(slot)) return {0, 0};
  const control_record& c = slider_rec(slot);
  switch (c.subtype) {
    case SLIDER_HORIZONTAL:
    case SLIDER_SCROLLER_THUMB: return {c.value2, 0};
    case SLIDER_VERTICAL: return {0, c.value1};
    case SLIDER_TWO_WAY: return {clamp_int((long long)c.x - c.value1), clamp_int((long long)c.y - c.value2)};
    default: return {0, 0};
  }
}

// Changes only the stored place and draws nothing, so the caller has to redraw. The result is the
// offset after limiting, which may differ from the one asked for.
plat::Point set_slider_slot_position(int slot, int dx, int dy) {
  if (!is_slider(slot)) return {0, 0};
  control_record& c = slider_rec(slot);
  switch (c.subtype) {
    case SLIDER_HORIZONTAL:
    case SLIDER_SCROLLER_THUMB: {
      const axis_place p = place_on_axis(c.value1, c.value3, dx);
      c.x = p.position;
      c.value2 = slider_offset = p.offset;
      break;
    }
    case SLIDER_VERTICAL: {
      const axis_place p = place_on_axis(c.value2, c.value4, dy);
      c.y = p.position;
      c.value1 = slider_offset = p.offset;
      break;
    }
    case SLIDER_TWO_WAY:
      c.y = place_on_axis(c.value2, c.value4, dy).position;
      c.x = place_on_axis(c.value1, c.value3, dx).position;
      break;
    default: break;
  }
  return slider_slot_position(slot);
}

plat::Point set_slider_position(int surface, int user_id, int dx, int dy) {
  return set_slider_slot_position(find_control(surface, user_id), dx, dy);
}
// The other axis is passed as 0, so on a two-way slider setting x alone also sends y to its low
// limit, and the reverse for set_slider_y.
plat::Point set_slider_x(int surface, int user_id, int dx) { return set_slider_position(surface, user_id, dx, 0); }
plat::Point set_slider_y(int surface, int user_id, int dy) { return set_slider_position(surface, user_id, 0, dy); }
plat::Point set_slider_xy(int surface, int user_id, int dx, int dy) {
  return set_slider_position(surface, user_id, dx, dy);
}

plat::Point slider_position(int surface, int user_id) { return slider_slot_position(find_control(surface, user_id)); }

// Moves relative to the current offset: from 40, a dx of -50 asks for -10 and ends at 0.
plat::Point move_slider(int surface, int user_id, int dx, int dy) {
  const int slot = find_control(surface, user_id);
  const plat::Point p = slider_slot_position(slot);
  return set_slider_slot_position(slot, clamp_int((long long)p.x + dx), clamp_int((long long)p.y + dy));
}
plat::Point move_slider_x(int surface, int user_id, int dx) { return move_slider(surface, user_id, dx, 0); }

void click_slider_track(int track_slot, int mode, int flags) {
  if (!control_present(track_slot)) return;
  const control_record& track = slider_rec(track_slot);
  if (track.colour >= NEVER_DRAWN_COLOUR) restore_control_background(track_slot, 4);
  else draw_control(track_slot, 4);
  const int slider = track_slot + 1;
  // Mode 1 is a press on the track: the slider jumps so that its left edge is at the pointer,
  // within its limits. The grab offset is noted after the jump, so a drag that follows starts from
  // the new place.
  if (mode == 1 && is_slider(slider)) {
    const control_record& s = slider_rec(slider);
    set_slider_slot_position(slider, clamp_int((long long)mouse_x - s.value1), 0);
    set_pressed_control(slider);
    note_grab_offset(slider);
  }
  // The track's own routine runs before the event, and presenting comes last so that it can show
  // what either has drawn on the track.
  if (track.routine != nullptr) track.routine(track_slot);
  fire_control_event(track_slot, 1);
  if (flags & 0x1) present_control(track_slot);
}
