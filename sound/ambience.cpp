// The background sounds of the map: one every 50 to 99 world steps, drawn
// among the sounds of the caves, of the day (also in snow) or of the night.
#include <array>
#include <string>

#include "app/call_log.h"
#include "sound/effect_paths.h"
#include "sound/sound_effects.h"
#include "sound/sound_request_log.h"
#include "world/game_options.h"
#include "world/level_state.h"
#include "world/random.h"

// The first sound comes at the first world step.
std::int8_t ambience_counter = 0;
std::int8_t ambience_threshold = 0;

void play_ambient_sound() {
  note_call("play_ambient_sound");  // the world step's order is tested
  static constexpr std::array<const char*, 6> cave{"cave1.wav", "cave2.wav", "cave3.wav",
                                                   "lava.wav",  "lava2.wav", "lava3.wav"};
  static constexpr std::array<const char*, 16> day{"bckgrnd1.wav", "bckgrnd2.wav", "crickets.wav", "bckgrnd3.wav",
                                                   "bckgrnd4.wav", "bckgrnd5.wav", "bckgrnd6.wav", "bckgrnd7.wav",
                                                   "bckgrnd8.wav", "bckgrnd9.wav", "bckgrnda.wav", "bckgrndb.wav",
                                                   "bckgrndc.wav", "bckgrndd.wav", "branch.wav",   "cricket1.wav"};
  static constexpr std::array<const char*, 5> night{"owl1.wav", "owl2.wav", "owl3.wav", "crickets.wav",
                                                    "cricket1.wav"};
  if (!effects_enabled) return;
  ambience_counter = std::int8_t(ambience_counter + 1);
  if (ambience_threshold > ambience_counter) return;
  ambience_threshold = std::int8_t(50 + random_below(50));
  ambience_counter = 0;
  const char* name = nullptr;
  if (underground) name = cave[std::size_t(random_below(6))];
  else if (terrain_variant == 0 || terrain_variant == 1) name = day[std::size_t(random_below(16))];
  else if (terrain_variant == 2) name = night[std::size_t(random_below(5))];
  if (name == nullptr) return;
  play_logged_sound(effect_path((std::string("ambience\\") + name).c_str()).c_str(), 0, AMBIENCE_GROUP, 0);
}
