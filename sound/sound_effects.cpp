/*
 * Turns game events into effect plays: a name is picked, effect_path makes the path and
 * play_logged_sound starts it. Arrows, blows and animal calls pass through play_fx, which also
 * records the name; musket shots and ricochets go straight to play_logged_sound and leave that
 * record alone. Except for ricochets, random draws come before the effects option is tested, so
 * they are used up even when nothing sounds.
 */
#include "sound/sound_effects.h"

#include <array>
#include <cstring>

#include "sound/effect_paths.h"
#include "sound/sound_request_log.h"
#include "world/cell_queries.h"
#include "world/game_options.h"
#include "world/random.h"
#include "world/unit_table.h"

const char* last_fx_request = nullptr;

namespace {

// A copy of the last name: callers may pass a buffer of their own.
std::array<char, SOUND_NAME_SIZE> last_fx_name{};

void play_effect_variant(const char* const* names, int count) { play_fx(names[random_below(count)]); }

}  // namespace

void play_fx(const char* name) {
  // Returning here keeps the earlier record, so last_fx_request shows only names asked for with
  // effects on.
  if (!effects_enabled || name == nullptr) return;
  // The record is cut at 199 characters to leave room for the terminator; effect_path still gets
  // the full name.
  const std::size_t n = strnlen(name, last_fx_name.size() - 1);
  std::memcpy(last_fx_name.data(), name, n);
  last_fx_name[n] = 0;
  last_fx_request = last_fx_name.data();
  play_logged_sound(effect_path(name).c_str(), 0, EFFECTS_GROUP, 0);
}

void play_musket_shot() {
  static constexpr std::array<const char*, 3> shots{"FX_MUSK1.WAV", "FX_MUSK2.WAV", "FX_MUSK3.WAV"};
  static constexpr std::array<std::int32_t, 3> keys{79, 89, 99};  // the preloaded samples
  // One draw picks both file and key: n = 1 pairs FX_MUSK2.WAV with 89, the key init_sound
  // preloads it under.
  const int n = random_below(3);
  if (!effects_enabled) return;
  play_logged_sound(effect_path(shots[std::size_t(n)]).c_str(), keys[std::size_t(n)], MUSKET_GROUP, 0);
}

void play_arrow() {
  static constexpr const char* arrows[] = {"FX_ARRW1.WAV", "FX_ARRW3.WAV"};
  play_effect_variant(arrows, 2);
}

void play_sword_hit() {
  static constexpr const char* blows[] = {"FX_SWOR1.WAV", "FX_SWOR2.WAV", "FX_SWOR3.WAV",
                                          "FX_SWOR4.WAV", "FX_SWOR5.WAV", "FX_SWOR6.WAV"};
  play_effect_variant(blows, 6);
}

void play_wolf_call() {
  static constexpr const char* calls[] = {"FX_WOLF1.WAV", "FX_WOLF2.WAV", "FX_WOLF3.WAV",
                                          "FX_WOLF4.WAV", "FX_WOLVE.WAV", "FX_WOLF5.WAV"};
  if (random_below(50) == 0) play_effect_variant(calls, 6);
}

void play_bear_call() {
  static constexpr const char* calls[] = {"FX_BEAR1.WAV", "FX_BEAR2.WAV", "FX_BEAR3.WAV",
                                          "FX_BEAR4.WAV", "FX_BEAR6.WAV", "FX_BEAR7.WAV"};
  if (random_below(50) == 0) play_effect_variant(calls, 6);
}

void play_creature_call(int unit) {
  if (unit < 0 || unit >= unit_slots) return;
  // Bears and wolves must still pass their own one-in-fifty draw; the other listed types ask for
  // their sound at every call.
  switch (unit_table[std::size_t(unit)].sprite_code) {
    case 19: return play_bear_call();
    case 20: return play_fx("FX_BEAV.WAV");
    case 22: return play_fx("FX_EAGL3.WAV");
    case 23: return play_fx("FX_RACCN.WAV");
    case 34: return play_fx("FX_RAT");  // the rat's file is named without an extension
    case 35: return play_fx("FX_BATS1.WAV");
    case 36: return play_fx("FX_ALLI.WAV");
    case 38: return play_wolf_call();
    default: return;
  }
}

void play_ricochet_sound(std::int32_t cell) {
  if (!effects_enabled) return;
  ignored_unit = 199;
  // An unblocked cell leaves before a variant is drawn.
  if (is_cell_blocked(cell) == 0) return;
  static constexpr std::array<const char*, 3> ricochets{"ricoch1.wav", "ricoch2.wav", "ricoch3.wav"};
  play_logged_sound(effect_path(ricochets[std::size_t(random_below(3))]).c_str(), 0, EFFECTS_GROUP, 0);
}
