// Selection boxes and health bars over the units.
#include <algorithm>
#include <tuple>
#include <vector>

#include "net/machine_table.h"
#include "platform/gdi.h"
#include "view/closeup_state.h"
#include "view/unit_overlays.h"
#include "view_fixture.h"

namespace {

class Overlays : public MapView {};

// Expected colours are written as ColorRef values but the buffer holds 16-bit pixels, so they need
// this conversion before a comparison.
constexpr std::uint16_t colour(plat::ColorRef c) { return plat::colour_to_555(c); }

// The filled length is 15 * health / max in whole numbers: 7 of 20 gives 5, 19 of 20 gives 14, 1
// of 20 gives 0 and so an entirely unfilled bar. Health above the maximum is cut to it in the
// record itself, 25 becoming 20. Side 2 shows no bar at full health, but does once a point is
// lost.
TEST_F(Overlays, HealthBarFillsByHealth) {
  struct Case {
    int side, health, max;
    int filled;  // -1: no bar
    int health_after;
  } cases[] = {{1, 7, 20, 5, 7}, {1, 25, 20, 15, 20}, {2, 20, 20, -1, 20}, {2, 19, 20, 14, 19}, {0, 1, 20, 0, 1}};
  for (const Case& c : cases) {
    std::memset(back_buffer, 0, std::size_t(buffer_pixels) * 2);
    unit_record& u = add_unit(0, 0, c.side, 100, 100);
    u.health = std::int16_t(c.health);
    u.max_health = std::int16_t(c.max);
    draw_health_bar(0, 0);
    EXPECT_EQ(u.health, c.health_after) << c.health;
    const int bx = 105, by = 121;
    if (c.filled < 0) {
      EXPECT_EQ(back(bx, by), 0) << c.health;
      continue;
    }
    for (int i = 0; i < 15; ++i)
      EXPECT_EQ(back(bx + i, by), i < c.filled ? colour(0x02AFEBEF) : colour(0x020023C7)) << c.health << " " << i;
    // The black frame round the row.
    EXPECT_EQ(back(bx - 1, by), 0);
    EXPECT_EQ(back(bx + 15, by), 0);
    EXPECT_EQ(back(bx + 7, by - 1), 0);
    EXPECT_EQ(back(bx + 7, by + 1), 0);
  }
  EXPECT_EQ(unit_table[0].status, 0);  // a bar kills nobody
}

TEST_F(Overlays, HealthBarIsTheBarTheDCsPenAndBrushesDraw) {
  // The bar is written straight into the back buffer: the same pixels as
  // the black outline's four pen lines (ends left out) and the two brush
  // fills through the back buffer's DC, on ground of another colour, with
  // the outline cut at the buffer's left and top edges.
  struct Case {
    // The bar starts at (x + 5, y + 21), so x = -5 puts it in column 0 and y = -21 in row 0, with
    // the outline's left or top line at -1, outside the buffer.
    int x, y, health;
  } cases[] = {{100, 100, 7}, {100, 100, 20}, {300, 200, 1}, {-5, 100, 13}, {100, -21, 9}, {-5, -21, 4}};
  const auto by_the_dc = [](int bx, int by, int filled) {
    plat::Hdc dc = back_buffer_dc;
    plat::Hpen pen = plat::create_pen(plat::PEN_SOLID, 1, 0x02000000);
    plat::Hgdiobj old = plat::select_object(dc, pen);
    // A GDI line leaves out its end point, so the top and bottom lines stop at bx + 14. The right
    // line supplies both right corners, which is why it runs to by + 2 to reach row by + 1.
    const int lines[4][4] = {{bx - 1, by - 1, bx + 15, by - 1},
                             {bx - 1, by - 1, bx - 1, by + 1},
                             {bx + 15, by - 1, bx + 15, by + 2},
                             {bx - 1, by + 1, bx + 15, by + 1}};
    for (const auto& l : lines) {
      plat::move_to(dc, l[0], l[1], nullptr);
      plat::line_to(dc, l[2], l[3]);
    }
    // GDI objects must not be deleted while selected, so the old pen goes back first.
    plat::select_object(dc, old);
    plat::delete_object(pen);
    for (auto [x0, x1, c] :
         {std::tuple{bx, bx + filled, 0x02AFEBEFu}, std::tuple{bx + filled, bx + 15, 0x020023C7u}}) {
      plat::Hbrush brush = plat::create_solid_brush(c);
      plat::fill_rect(dc, plat::Rect{x0, by, x1, by + 1}, brush);
      plat::delete_object(brush);
    }
  };
  for (const Case& c : cases) {
    // A ground that is neither black nor a bar colour lets the black outline be told from
    // untouched pixels.
    std::fill(back_buffer, back_buffer + buffer_pixels, std::uint16_t(0x1234));
    unit_record& u = add_unit(0, 0, 1, c.x, c.y);
    u.health = std::int16_t(c.health);
    u.max_health = 20;
    draw_health_bar(0, 0);
    // Read after the call, since drawing the bar sets the sprite position this derives from.
    const int bx = sprite_x + 5, by = sprite_y + 21;
    ASSERT_GE(bx, 0);
    ASSERT_GE(by, 0);
    ASSERT_NE(back(bx, by), 0x1234) << c.x << "," << c.y;  // a bar was drawn
    const std::vector<std::uint16_t> straight(back_buffer, back_buffer + buffer_pixels);
    std::fill(back_buffer, back_buffer + buffer_pixels, std::uint16_t(0x1234));
    by_the_dc(bx, by, 15 * c.health / 20);
    // Comparing the whole buffer also catches a stray pixel far from the bar.
    EXPECT_TRUE(std::equal(straight.begin(), straight.end(), back_buffer))
        << c.x << "," << c.y << " health " << c.health;
  }
}

TEST_F(Overlays, AUnitAtNoHealthIsFinishedOffWithoutABar) {
  // The three ways to end at no health: exactly 0, below 0, and a maximum of 0, which cuts 10 down
  // to 0.
  for (auto [health, max] : {std::pair{0, 20}, {-5, 20}, {10, 0}}) {
    unit_record& u = add_unit(0, 0, 1, 100, 100);
    u.health = std::int16_t(health);
    u.max_health = std::int16_t(max);
    draw_health_bar(0, 0);
    EXPECT_EQ(u.health, 0);
    EXPECT_EQ(u.status, 2);  // settled as a death: a body
  }
}

TEST_F(Overlays, BarAndBoxStayInsideTheView) {
  unit_record& u = add_unit(0, 0, 1, view_width - 20, 100);  // bx + 15 = view_width
  u.health = 5;
  u.max_health = 20;
  u.selected = 1;
  std::memset(back_buffer, 0, std::size_t(buffer_pixels) * 2);
  draw_health_bar(0, 0);
  EXPECT_EQ(back(view_width - 15, 121), 0);
  u.side = 0;
  draw_selection_box(0, 0);  // x0 + 20 = view_width: no box
  EXPECT_EQ(back(view_width - 10, 104), 0);
  // One pixel further left, the box's last column x0 + 20 is view_width - 1 and just fits.
  u.x = view_width - 21;
  draw_selection_box(0, 0);
  EXPECT_EQ(back(view_width - 11, 104), colour(0x0213FFFF));
  EXPECT_EQ(back(view_width - 1, 120), 0);  // the corner (x0 + 20, y0 + 20) stays undrawn
}

// Outside network play the side, the object flag and the task choose the colour. In network play a
// person slot goes by its owner instead, whatever its side, while slots from people_count up still
// go by side.
TEST_F(Overlays, SelectionBoxColourBySideOrPlayer) {
  struct Case {
    int network, slot, side, is_object, task, owner;
    std::uint16_t pixel;  // 0: no box
  } cases[] = {
      {0, 0, 0, 0, 0, 0, 0x7FE2},                // own person: yellow
      {0, 0, 0, 1, 0, 0, colour(0x02000000)},    // own object: black
      {0, 10, 3, 0, 0, 0, colour(0x020023C7)},   // ally
      {0, 10, 3, 0, 52, 0, colour(0x02971300)},  // captive
      {0, 10, 3, 1, 0, 0, colour(0x02000000)},   // allied object
      {0, 110, 2, 0, 0, 0, colour(0x027BAFFF)},  // neutral
      {0, 60, 1, 0, 0, 0, 0},                    // enemy: no colour in the main view
      {0, 60, 6, 0, 0, 0, 0},                    // the supplier's side has none either
      {1, 0, 1, 0, 0, 0, colour(0x020027DB)},    // player 0
      {1, 0, 1, 0, 0, 1, colour(0x02007B4B)},    // player 1
      {1, 0, 1, 0, 0, 2, 0x7FE2},                // player 2
      {1, 0, 1, 0, 0, 3, colour(0x02172B77)},    // player 3
      {1, 0, 1, 0, 0, 4, 0},                     // no such player
      {1, 120, 2, 0, 0, 0, colour(0x027BAFFF)},  // not a person slot, an animal
      {1, 120, 1, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    std::memset(back_buffer, 0, std::size_t(buffer_pixels) * 2);
    network_mode = c.network;
    // Clears what the previous case left in its slot, so a former unit cannot affect this one.
    unit_table.fill(unit_record{});
    // Makes slots 110 and 120 lie beyond the people.
    people_count = 100;
    unit_record& u = add_unit(c.slot, 0, c.side, 100, 100);
    u.is_object = std::uint8_t(c.is_object);
    u.task = std::uint8_t(c.task);
    u.owner = c.owner;
    draw_selection_box(c.slot, 0);
    // Halfway along the box's top edge; the next check takes the left edge.
    EXPECT_EQ(back(110, 104), c.pixel) << c.network << " slot " << c.slot << " side " << c.side;
    EXPECT_EQ(back(104, 110), c.pixel);
  }
  network_mode = 0;
}

TEST_F(Overlays, CannonTakesItsOwnersColourOnlyForThisMachinesPlayer) {
  for (int owner : {0, 1}) {
    std::memset(back_buffer, 0, std::size_t(buffer_pixels) * 2);
    unit_record& gunner = add_unit(5, 0, 0, 300, 300);
    gunner.owner = owner;
    unit_record& cannon = add_unit(6, 53, 53, 100, 100);
    // Ties the cannon to the gunner in slot 5. Only the gunner's owner changes between the rounds,
    // so the colour has to be found through this link.
    cannon.leader_slot = 5;
    draw_selection_box(6, 0);
    EXPECT_EQ(back(110, 104), owner == own_machine_player_slot() ? 0x7FE2 : 0) << owner;
  }
}

TEST_F(Overlays, CloseUpBoxUpToTheAreasEdge) {
  ScreenStandIn surface(126, 144);
  FakeWindow window(11, 126, 144);
  floating_windows[11].front.dc = surface.dc;
  floating_windows[11].front.bits = surface.bits;
  current_closeup = 0;
  // The close-up begins at cell 2, which is map pixel 50 at 25 pixels a cell; the units below add
  // that 50 to their place in the window.
  closeup_left[0] = closeup_top[0] = 2;
  // With x0 = 105 the box ends in column 125, the last of 126; with 106 it would need column 126
  // and is left out.
  for (auto [x0, drawn] : {std::pair{105, true}, {106, false}}) {
    for (int i = 0; i < 126 * 144; ++i) surface.bits[i] = 0x5555;
    unit_record& u = add_unit(0, 0, 1, 50 + x0, 50 + 20);
    (void)u;
    draw_closeup_selection_box(0);
    // The top edge is 4 below the unit, and the map area starts 18 rows down in the window.
    EXPECT_EQ(surface.at(x0 + 10, 20 + 4 + 18), drawn ? colour(0x0287CFF7) : 0x5555) << x0;
  }
}

TEST_F(Overlays, SlaveIgnoresTheDrawingOffset) {
  unit_record& u = add_unit(0, 0, 0, 100, 100);
  u.draw_offset_y = 10;
  std::memset(back_buffer, 0, std::size_t(buffer_pixels) * 2);
  draw_selection_box(0, 0);
  // The offset of 10 moves the top edge from row 104 to 114.
  EXPECT_EQ(back(110, 114), 0x7FE2);
  network_mode = 1;
  own_machine_index = 1;
  // Owner 2 has the same colour in network play as an own person outside it, so only the row
  // differs between the two drawings.
  u.owner = 2;
  // Without this the first box would still be at row 114 and fail the last check.
  std::memset(back_buffer, 0, std::size_t(buffer_pixels) * 2);
  draw_selection_box(0, 0);
  EXPECT_EQ(back(110, 104), 0x7FE2);
  EXPECT_EQ(back(110, 114), 0);
  network_mode = 0;
  own_machine_index = 0;
}

}  // namespace
