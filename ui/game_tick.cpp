// The game tick: called about every 50 ms while the game screen is up, it
// advances the animation clocks and every game_speed ticks runs one world
// step of every subsystem in a fixed order.
#include "app/main_windows.h"
#include "app/popup_menu.h"
#include "combat/character_ai.h"
#include "combat/unit_update.h"
#include "missions/demolition.h"
#include "missions/mission_clock.h"
#include "missions/tutorial_state.h"
#include "movement/path_requests.h"
#include "movement/route_drawing.h"
#include "movement/world_update.h"
#include "net/network.h"
#include "net/unit_replication.h"
#include "sound/sound_effects.h"
#include "ui/game_screen.h"
#include "ui/mission_end.h"
#include "ui/selection_markers.h"
#include "view/animation_clocks.h"
#include "view/scroll_position.h"
#include "view/view_geometry.h"
#include "view/view_renderer.h"
#include "view/view_scrolling.h"
#include "view/view_state.h"
#include "world/level_state.h"

namespace {

void set_view_origin() {
  view_origin_x = scroll_x * 25;
  view_origin_y = scroll_y * 25;
}

bool network_menu_open() { return network_mode != 0 && popup_menu_open != 0; }

// The selection markers while their displays are on, else the view.
void render_step() {
  if (range_display != 0 || follow_markers_display != 0) {
    if (tick_selection_markers() != 0 || range_display == 2 || follow_markers_display == 2) {
      tick_redraw_request = 1;
      return;
    }
  }
  if (!network_menu_open()) render_view(0);
}

// One world step. False on an early return: the tick ends at once, so
// ticks_since_step stays 0 and the next step comes a tick later.
bool world_step() {
  ++world_steps_begun;
  if (tutorial_mode == 1 && run_tutorial_script() != 0) {
    end_mission(0);
    return false;
  }
  ticks_since_step = 0;
  advance_step_clocks();
  set_view_origin();
  if (route_drawing_mode == 2) {
    if (game_paused == 0) draw_path_preview();
    return false;
  }
  if (!update_units()) return false;
  run_deferred_path();
  if (!update_world() || screen_mode != GAME_SCREEN) return false;
  if (network_mode != 0) {
    send_unit_updates();
    if (own_machine_index != 0) move_remote_units();
  }
  // A mission that ended in this step: single play stops here.
  if (network_mode == 0 && mission_end_code != 0) return true;
  if (level_event_code == 54) run_demolition_event();
  play_ambient_sound();
  set_view_origin();
  render_step();
  update_character_ai();
  if (mission_end_code == 0) update_mission_clock();
  return true;
}

}  // namespace

void game_screen_tick() {
  if (scroll_direction != 0 || mission_end_code != 0) return;
  if (game_running == 0 && route_drawing_mode == 0) {
    mark_clock_paused();
    return;
  }
  if (view_redraw_gate == 0) view_redraw_gate = 1;
  tick_redraw_request = 0;
  advance_tick_clock();
  if (game_speed <= ticks_since_step && !world_step()) return;
  ticks_since_step = std::uint8_t(ticks_since_step + 1);
  // The full redraws asked for during the tick, made once; none when the
  // tick ended the mission: its box stands over the view as the fade left it.
  if (mission_end_code == 0 && !network_menu_open() && (tick_redraw_request != 0 || view_redraw_gate == 2)) {
    view_redraw_gate = 3;
    redraw_game_view(1);
  }
  view_redraw_gate = 0;
  tick_redraw_request = 0;
}
