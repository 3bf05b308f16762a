#include "view/unit_overlays.h"

#include <initializer_list>

#include "app/floating_windows.h"
#include "combat/damage.h"
#include "gfx/fills.h"
#include "gfx/surfaces.h"
#include "net/machine_table.h"
#include "net/network.h"
#include "platform/gdi.h"
#include "view/closeup_state.h"
#include "view/scroll_position.h"
#include "view/sprite_state.h"
#include "view/unit_drawing.h"
#include "view/view_geometry.h"
#include "world/unit_table.h"

namespace {

constexpr plat::ColorRef own_yellow = 0x0213FFFF;
constexpr plat::ColorRef black = 0x02000000;
constexpr plat::ColorRef ally_red = 0x020023C7;
constexpr plat::ColorRef captive_blue = 0x02971300;
constexpr plat::ColorRef neutral_pink = 0x027BAFFF;
constexpr plat::ColorRef enemy_closeup = 0x0287CFF7;
constexpr plat::ColorRef health_left = 0x02AFEBEF;
constexpr plat::ColorRef player_colours[4] = {0x020027DB, 0x02007B4B, own_yellow, 0x02172B77};

struct segment {
  int x0, y0, x1, y1;
};

// One-pixel solid pen lines of one colour on a surface's DC, each with its
// end point left out; the GDI maps the palette-relative colour to the
// surface's format. One pen for them all: a pen a line cost more than the
// lines of a frame's bars and boxes.
void lines(plat::Hdc dc, plat::ColorRef colour, std::initializer_list<segment> segments) {
  plat::Hpen pen = plat::create_pen(plat::PEN_SOLID, 1, colour);
  if (pen == nullptr) return;
  plat::Hgdiobj old = plat::select_object(dc, pen);
  for (const segment& s : segments) {
    plat::move_to(dc, s.x0, s.y0, nullptr);
    plat::line_to(dc, s.x1, s.y1);
  }
  if (old) plat::select_object(dc, old);
  plat::delete_object(pen);
}

// The four sides of the box (x0 + 4, y0 + 4) to (x0 + 20, y0 + 20), each
// without its end point: the corner (x0 + 20, y0 + 20) stays undrawn.
void box_lines(plat::Hdc dc, int x0, int y0, plat::ColorRef colour) {
  const int l = x0 + 4, t = y0 + 4, r = x0 + 20, b = y0 + 20;
  lines(dc, colour, {{l, t, r, t}, {r, t, r, b}, {l, b, r, b}, {l, t, l, b}});
}

plat::ColorRef own_or_object(const unit_record& u) { return u.is_object == 1 ? black : own_yellow; }

// Pixels [x0, x1) of row y of the high-colour back buffer in a colour,
// mapped as its DC maps a pen's or a brush's (colour_to_555); what lies
// outside the buffer is cut, as the DC clips.
void span16(int x0, int x1, int y, plat::ColorRef colour) {
  if (y < 0 || y >= buffer_height) return;
  x0 = x0 < 0 ? 0 : x0;
  x1 = x1 > surface_pitch ? surface_pitch : x1;
  std::uint16_t* row = back_buffer + std::ptrdiff_t(y) * surface_pitch;
  for (int x = x0; x < x1; ++x) row[x] = plat::colour_to_555(colour);
}

}  // namespace

plat::ColorRef selection_box_colour(int unit) {
  const unit_record& u = unit_table[std::size_t(unit)];
  if (network_mode != 0) {
    if (unit < people_count) return u.owner >= 0 && u.owner <= 3 ? player_colours[u.owner] : 0;
    return u.side == 2 ? neutral_pink : 0;
  }
  switch (u.side) {
    case 0: return own_or_object(u);
    case 53: {
      // A cannon takes its owner's colour when that owner is this machine's player.
      const int owner_slot = u.leader_slot;
      if (owner_slot < unit_slots && unit_table[std::size_t(owner_slot)].owner == own_machine_player_slot())
        return own_or_object(u);
      return 0;
    }
    case 3:
      if (u.task == 52) return captive_blue;
      return u.is_object == 1 ? black : ally_red;
    case 2: return neutral_pink;
    default: return 0;
  }
}

void draw_selection_box(int unit, int present) {
  if (unit < 0 || unit >= unit_slots || back_buffer_dc == nullptr) return;
  const unit_record& u = unit_table[std::size_t(unit)];
  const std::int64_t x0 = std::int64_t(u.x) - std::int64_t(scroll_x) * 25;
  const std::int64_t y0 = std::int64_t(u.y) + drawing_offset(unit) - std::int64_t(scroll_y) * 25;
  if (x0 + 4 < 0 || x0 + 20 >= view_width || y0 + 4 < 0 || y0 + 20 >= view_height) return;
  const plat::ColorRef colour = selection_box_colour(unit);
  if (colour == 0) return;
  box_lines(back_buffer_dc, int(x0), int(y0), colour);
  if (present) present_rect(100, int(x0) + 4, int(y0) + 4, 25, 25);
}

void draw_closeup_selection_box(int unit) {
  if (unit < 0 || unit >= unit_slots) return;
  const int j = current_closeup;
  if (j < 0 || j >= closeup_count || !window_exists(11 + j)) return;
  const unit_record& u = unit_table[std::size_t(unit)];
  const std::int64_t x0 = std::int64_t(u.x) - std::int64_t(closeup_left[std::size_t(j)]) * 25;
  std::int64_t y0 = std::int64_t(u.y) + drawing_offset(unit) - std::int64_t(closeup_top[std::size_t(j)]) * 25;
  if (x0 + 4 < 0 || x0 + 20 > closeup_size || y0 + 4 < 0 || y0 + 20 > closeup_size) return;
  y0 += 18;
  plat::ColorRef colour = 0;
  switch (u.side) {
    case 0: colour = own_yellow; break;
    case 3: colour = ally_red; break;
    case 1: colour = enemy_closeup; break;
    case 2: colour = neutral_pink; break;
    default: return;
  }
  const floating_window_record& w = floating_windows[std::size_t(11 + j)];
  if (w.front.dc != nullptr) box_lines(w.front.dc, int(x0), int(y0), colour);
}

void draw_health_bar(int unit, int present) {
  if (unit < 0 || unit >= unit_slots) return;
  unit_record& u = unit_table[std::size_t(unit)];
  if (u.side == 2 && u.health == u.max_health) return;
  sprite_x = view_x_of(u.x);
  sprite_y = view_y_of(std::int64_t(u.y) + drawing_offset(unit));
  if (u.health > u.max_health) u.health = u.max_health;
  if (u.max_health <= 0 || u.health <= 0) {
    u.health = 0;
    damage_unit(unit, 201);
    return;
  }
  const int bx = sprite_x + 5, by = sprite_y + 21;
  const int filled = 15 * u.health / u.max_health;
  if (bx < 0 || bx + 15 >= view_width || by < 0 || by + 1 >= view_height || back_buffer_dc == nullptr) return;
  if (back_buffer != nullptr) {
    // The high-colour back buffer takes the bar's pixels straight: three
    // pen and brush objects a bar cost more than its sixty pixels. The
    // points of the four lines below, their ends left out: the rows above
    // and below from bx - 1 to bx + 15, the two ends of the middle row.
    span16(bx - 1, bx + 16, by - 1, black);
    span16(bx - 1, bx, by, black);
    span16(bx + 15, bx + 16, by, black);
    span16(bx - 1, bx + 16, by + 1, black);
    span16(bx, bx + filled, by, health_left);
    span16(bx + filled, bx + 15, by, ally_red);
    if (present) present_rect(100, bx - 1, by - 1, 17, 6);
    return;
  }
  plat::Hdc dc = back_buffer_dc;
  lines(dc, black,
        {{bx - 1, by - 1, bx + 15, by - 1},
         {bx - 1, by - 1, bx - 1, by + 1},
         {bx + 15, by - 1, bx + 15, by + 2},
         {bx - 1, by + 1, bx + 15, by + 1}});
  fill_rect_dc(dc, bx, by, filled, 1, health_left);
  fill_rect_dc(dc, bx + filled, by, 15 - filled, 1, ally_red);
  if (present) present_rect(100, bx - 1, by - 1, 17, 6);
}
