// Swimmers and sinking units: only the part above the water is drawn.
#include "combat/damage.h"
#include "sound/sound_effects.h"
#include "view/map_blitters.h"
#include "view/closeup_drawing.h"
#include "view/unit_drawing.h"
#include "view/view_geometry.h"
#include "view/view_random.h"
#include "world/unit_table.h"

namespace {

// The close-up's form clips to its 125-pixel square, draws 18 rows lower
// (below the caption) and plays the swimming sound on one call in twenty.
int swimming_unit(int unit, bool closeup) {
  if (unit < 0 || unit >= unit_slots) return 0;
  unit_record& u = unit_table[std::size_t(unit)];
  if (u.skill_active[10] == 3) {
    u.sink_depth = std::uint8_t(u.sink_depth + 1);
    if (u.sink_depth > 19) {
      if (u.action != 12) {
        // Drowned; in a network game only where the wound is decided, the
        // others follow its message.
        if (decides_wound_here(unit)) {
          u.health = 0;
          damage_unit(unit, 201);
        }
        return 0;
      }
      // A diver comes up at its destination, swimming.
      u.action = 0;
      u.skill_active[10] = 2;
      u.skill_charge[10] = 0;
      u.x = u.dest_x;
      u.y = u.dest_y;
    } else {
      sprite_frame = 8;
    }
  }
  if (u.skill_active[10] != 3) {
    const int frame = unit_animation_frame(unit, 0);
    if (frame != keep_last_frame) u.last_frame = std::uint8_t(frame);
    sprite_frame = u.last_frame;
  }
  const int height = 25 - u.sink_depth;
  set_sprite_box(view_x_of(u.x), view_y_of(std::int64_t(u.y) + u.sink_depth / 2), 25, height);
  int drawn = 0;
  if (height > 0 && sprite_x > -25 && sprite_y > -25 && (closeup ? clip_sprite_to_closeup() : clip_sprite_to_view())) {
    if (closeup) sprite_y += closeup_caption_rows;
    draw_unit_body(unit);
    drawn = 1;
  }
  if (view_random_below(closeup ? 20 : 10) == 5) play_fx("FX_SWIM.WAV");
  return drawn;
}

}  // namespace

int draw_swimming_unit(int unit) { return swimming_unit(unit, false); }
int draw_closeup_swimming_unit(int unit) { return swimming_unit(unit, true); }
