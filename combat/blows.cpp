/*
 * Sets the hurt mark and rolls for the voices of a blow; an own striker whose roll fails stays
 * silent without passing the chance to the struck unit.
 */
#include "combat/blows.h"

#include "combat/unit_voices.h"
#include "world/unit_table.h"

void mark_hurt(unit_record& u) {
  // A mark still showing is neither restarted nor sent again.
  if (u.hit_flash != 0) return;
  u.hit_flash = 110;
  u.change_bits |= 0x0002;
}

void voice_blow(int striker, int struck, int striker_line, int struck_line) {
  if (striker < 0 || striker >= unit_slots || struck < 0 || struck >= unit_slots) return;
  if (unit_table[std::size_t(striker)].side == 0) {
    if (one_chance_in(10)) say_unit_line(striker, striker_line);
  } else if (unit_table[std::size_t(struck)].side == 0) {
    if (one_chance_in(10)) say_unit_line(struck, struck_line);
  }
  if (unit_table[std::size_t(struck)].side == 2 && one_chance_in(5)) sound_creature_call(struck);
}
