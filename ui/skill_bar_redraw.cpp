// The skill bar rebuilt from scratch: every button hidden, the bottom panel
// loaded again, then the buttons of the single selected own unit's usable
// skills. Built once per program: the 256-colour program loads the panel as
// a PCX picture.
#include "ui/skill_bar_redraw.h"

#include "app/call_log.h"
#include "app/control_state.h"
#include "app/main_windows.h"
#include "combat/carried_items.h"
#include "combat/skill_fields.h"
#include "gfx/image_reader.h"
#include "gfx/pcx.h"
#include "gfx/surfaces.h"
#include "ui/game_screen.h"
#include "ui/mission_end.h"
#include "ui/selection.h"
#include "ui/skill_bar.h"
#include "view/view_geometry.h"
#include "world/items.h"
#include "world/level_state.h"

namespace {

// Either item is enough; b at its default of -1 means there is no second one to look for.
bool carries(int unit, int a, int b = -1) {
  return has_item(unit, a, 0) != 0 || (b >= 0 && has_item(unit, b, 0) != 0);
}

// Whether the skill's button shows for the unit where it stands.
bool skill_shown(int unit, const unit_record& u, int skill) {
  // Skills tied to the open surface lose their button while underground is nonzero, even if the
  // unit carries the item.
  const bool surface = underground == 0;
  switch (skill) {
    case medicine_skill: return carries(unit, 26, 27);
    case map_skill: return surface && carries(unit, 11);
    case wolves_skill:
    case dialect_skill:
    case swim_skill:
    case bears_skill:
    case raccoons_skill: return true;
    case camouflage_skill:
    case tracking_skill:
    case eagle_skill:
    case ambush_skill: return surface;
    case trap_skill: return surface && carries(unit, 14, 13);
    // A skill in force keeps its button even when the item is no longer carried, so the player can
    // still reach it; barricade, deer and beaver follow the same rule.
    case telescope_skill: return surface && (carries(unit, 15) || u.skill_active[telescope_skill] != 0);
    case barricade_skill:
      return surface && (carries(unit, 16) || u.skill_active[barricade_skill] != 0) && u.building == 0;
    case cannon_skill: return is_next_to_cannon(unit) != 0;
    case deer_skill: return carries(unit, 17) || u.skill_active[deer_skill] != 0;
    case beaver_skill: return carries(unit, 19) || u.skill_active[beaver_skill] != 0;
    default: return false;
  }
}

void load_bottom_panel() {
  const int w = view_client_width, h = view_client_height;
  // The 38-pixel strip at the right edge is taken off first, so the wide picture is used from a
  // client width of 838.
  const bool wide = w - 38 >= 800;
#if KSN_PALETTE8
  load_pcx_picture(100, wide ? ".\\pcx\\bottom2.pcx" : ".\\pcx\\bottom.pcx", 0, h - 34,
                   PCX_AT_XY | PCX_KEEP_PALETTE | PCX_NO_PRESENT);
#else
  const plat::Rect place{0, h - 34, wide ? 750 : 600, h};
  load_image_into_window(100, nullptr, wide ? ".\\tga\\bottom2.tga" : ".\\tga\\bottom.tga", &place, 0);
#endif
  // Presents the bottom 34 rows across the view and then the right-hand strip at full height.
  present_rect(100, 0, h - 34, view_width, 34);
  present_rect(100, w - 38, 0, 38, h);
}

void show_skills_of(int unit) {
  const unit_record& u = unit_table[std::size_t(unit)];
  // Brings animal_control_skill into line with this unit before its buttons are shown.
  sync_animal_control_skill(unit);
  skill_button_skills.fill(200);
  std::size_t next = 0;
  // Skills are packed from the left in the order of their numbers, skipping those not learned or
  // not usable here: if only 0, 3 and 7 qualify, they get buttons 11, 12 and 13. The loop stops
  // after ten, so further skills get no button.
  for (int k = 0; k < skill_count && next < skill_button_skills.size(); ++k) {
    if (u.skill_state[k] >= skill_learnable || !skill_shown(unit, u, k)) continue;
    const int id = 11 + int(next);
    skill_button_skills[next++] = std::uint8_t(k);
    set_control_colour(100, id, 2 * k);
    show_control(100, id, 0x11);
  }
  // These two read skill_button_skills and so must follow the loop that fills it. The first also
  // presses the buttons of skills in force, which the loop has merely shown.
  update_skill_button_states();
  draw_skill_charge_bars(unit);
  update_dynamite_button(unit);
}

}  // namespace

void redraw_skill_bar(int) {
  note_call("redraw_skill_bar");
  // Leaves the screen untouched outside the game screen and once a mission end code is set, so
  // callers need not check either.
  if (screen_mode != GAME_SCREEN || mission_end_code != 0) return;
  // Everything is hidden before the panel is reloaded, so when the function returns early below,
  // the bar stays empty instead of showing the former unit's skills.
  for (int id = 11; id <= 20; ++id) hide_control(100, id, 0x21);
  for (int id : {52, 51, 53}) hide_control(100, id, 0x21);
  dynamite_button_down = 0;
  // An odd count shows button 54 and an even one hides it: 3 shows it, 4 does not.
  if (fuse_button_count % 2 != 0) show_control(100, 54, 0x11);
  else hide_control(100, 54, 0x21);
  load_bottom_panel();
  const int unit = selected_unit_slot();
  // With no single unit, a paused game or a unit of another side, the work ends at the bare panel.
  if (unit < 0 || game_paused != 0 || unit_table[std::size_t(unit)].side != 0) return;
  show_skills_of(unit);
}
