// The master's side of a slave's drawn route (message 169): the unit starts
// and the master's view is drawn again at once, while the master's own
// pause and route drawing stay as they are.
#include "movement/route_drawing.h"
#include "groups_fixture.h"
#include "ui/game_screen.h"
#include "view/view_state.h"

namespace {

class RouteReceive : public PartyOrders {};

TEST_F(RouteReceive, TheRouteStartsAndTheMastersViewIsRedrawnWithoutLiftingItsPause) {
  unit_record& u = gen::add_unit(3, 0, 2, 2);
  u.owner = 1;
  network_mode = 2;
  own_machine_index = 0;
  screen_mode = GAME_SCREEN;
  const std::vector<std::uint8_t> route = words(
      {3, 2, 0, cell(2, 2), 50, 50, cell(6, 2), 50, 150, cell(6, 6), 150, 150});
  for (int drawing : {0, 2}) {
    SCOPED_TRACE(drawing);
    u.last_waypoint = 0;
    route_drawing_mode = drawing;
    game_running = 0;      // paused, or drawing a route of its own
    view_redraw_gate = 1;  // in the tick: a redraw asked for is made at its end
    ASSERT_TRUE(apply_remote_route(route.data(), std::uint32_t(route.size()), 1));
    EXPECT_EQ(u.action, 1);
    EXPECT_EQ(u.dest_x, 150);
    EXPECT_EQ(view_redraw_gate, 2);
    EXPECT_EQ(route_drawing_mode, drawing);
    EXPECT_EQ(game_running, 0);
  }
  view_redraw_gate = 0;
}

}  // namespace
