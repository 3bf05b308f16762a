#include "world/begin_play.h"

#include "combat/sight_fog.h"
#include "gfx/view_extent.h"
#include "ui/centre_view.h"
#include "ui/game_screen.h"
#include "ui/mission_end.h"
#include "view/night_lighting_hooks.h"
#include "view/unit_sprite_sets.h"
#include "view/view_geometry.h"
#include "world/unit_table.h"

int begin_play(std::uint8_t fresh) {
  (void)fresh;
  sprite_sets_unloaded = 0;
  allocate_unit_sprites();
#if !KSN_PALETTE8
  load_light_mask(view_cols, view_rows);
#endif
  game_paused = 0;
  mission_end_code = 0;
  reveal_whole_map();
  compute_view_extent();  // the settings have not sized the view yet
  const int units = unit_count < unit_slots ? unit_count : unit_slots;
  for (int s = 0; s < units; ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    if (u.status == 0 && u.side == 0) {
      centre_view_on_unit(s, 0);
      break;
    }
  }
  enter_game_screen();
  return 1;
}
