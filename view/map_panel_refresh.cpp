// The map panel (floating window 2) refreshed from the view.
#include "view/map_panel_refresh.h"

#include "combat/sight_fog.h"
#include "gfx/surfaces.h"
#include "net/network.h"
#include "net/setup_state.h"
#include "ui/map_panel.h"
#include "world/game_options.h"
#include "world/map_planes.h"

void refresh_map_panel(int mode) {
  // A network game whose players place their bases always shows the unit
  // dots, over the whole map.
  const bool human_net = network_mode != 0 && net_whole_map_option != 0;
  const bool scrolling_part = scrolling_map_in_use();
  const int w = 2 * map_width - 2, h = 2 * map_height - 2;
  if (scrolling_part) save_minimap_area();
  else restore_rect(2, 2, 2, w, h, 4);
  if ((mode == 1 && human_net) || fog_of_war_mode == 1) draw_minimap_units();
  else draw_fog_edges(1);
  if (scrolling_part) blit_scrolled_minimap();
  else present_rect(2, 2, 2, w, h);
}
