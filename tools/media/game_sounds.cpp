// Stand-ins for the recorded effects and speech: short mono 8-bit waves,
// each a tone or a noise of its own, so that a listener (or a capture) tells
// them apart.
#include <string>
#include <vector>

#include "tools/gen.h"
#include "tools/levels/british_levels.h"
#include "tools/levels/french_levels.h"
#include "tools/media/wave.h"

namespace gen {
namespace {

const char* const line_suffixes[] = {"a", "b", "c",  "d", "e",  "f",  "g",  "h",  "i",  "j",  "k",  "l",
                                     "m", "n", "o",  "p", "q",  "r",  "s",  "ft", "at", "bt", "ut", "t",
                                     "u", "v", "zx", "x", "za", "zb", "zc", "zd", "ze", "zf"};

std::uint32_t name_hash(const std::string& name) {
  std::uint32_t h = 2166136261u;
  for (const char c : name) h = (h ^ std::uint8_t(c)) * 16777619u;
  return h;
}

// A tone (speech) or a decaying noise (effects) whose pitch, length and seed
// follow from the name.
std::vector<std::uint8_t> stand_in_wave(const std::string& name, bool noise) {
  const std::uint32_t h = name_hash(name);
  WaveRecipe s;
  s.bits = 8;
  s.rate = 11025;
  s.frames = 11025 * (100 + h % 150) / 1000;
  s.value = 12000;
  if (noise) {
    s.content = WaveContent::noise;
    s.seed = h | 1;
    s.decay_per_second = 0.05;
  } else {
    s.content = WaveContent::tone;
    s.frequency = 200.0 + double(h % 600);
  }
  return wave_file(s);
}

bool write_all(const std::string& dir, const std::vector<std::string>& names, bool noise) {
  bool ok = true;
  for (const std::string& n : names) ok = write_file(dir, n, stand_in_wave(n, noise)) && ok;
  return ok;
}

}  // namespace

std::vector<std::string> effect_sound_files() {
  std::vector<std::string> names;
  for (const char* n :
       {"FX_ARRW1.WAV", "FX_ARRW3.WAV", "FX_WOLF1.WAV", "FX_WOLF2.WAV", "FX_WOLF3.WAV", "FX_WOLF4.WAV", "FX_WOLVE.WAV",
        "FX_WOLF5.WAV", "FX_BEAR1.WAV", "FX_BEAR2.WAV", "FX_BEAR3.WAV", "FX_BEAR4.WAV", "FX_BEAR6.WAV", "FX_BEAR7.WAV",
        "FX_SWOR1.WAV", "FX_SWOR2.WAV", "FX_SWOR3.WAV", "FX_SWOR4.WAV", "FX_SWOR5.WAV", "FX_SWOR6.WAV", "FX_BEAV.WAV",
        "FX_EAGL3.WAV", "FX_RACCN.WAV", "FX_RAT",       "FX_BATS1.WAV", "FX_ALLI.WAV",  "ricoch1.wav",  "ricoch2.wav",
        "ricoch3.wav",  "FX_TWIG.WAV",  "FX_ROPE.WAV",  "FX_CHOP.WAV",  "FX_BCADE.WAV", "FX_EAGL1.WAV", "FX_BEAR5.WAV",
        "squeak.wav",   "FX_EXPL2.WAV", "FX_DOPEN.WAV", "FX_DCLSE.WAV"})
    names.push_back(std::string("fx/") + n);
  // The traps: the mantrap snapping shut, the twig alarm, the arrow trap.
  for (const char* n : {"FX_MTRAP.WAV", "FX_SNAP.WAV", "FX_ARRW2.WAV"}) names.push_back(std::string("fx/") + n);
  // The fights: fists, the axe, the pistol, the blunderbuss and a thrown
  // stick of dynamite; the canoe sent off, a swimmer, the tamed eagle sent.
  for (const char* n : {"FX_PUNC1.WAV", "FX_PUNC2.WAV", "FX_PUNC3.WAV", "FX_AXE1.WAV", "FX_PIST1.WAV", "FX_BLUND.WAV",
                        "FX_DINA1.WAV", "FX_CANOE.WAV", "FX_SWIM.WAV", "FX_EAGL2.WAV"})
    names.push_back(std::string("fx/") + n);
  // The caves' creatures and waters.
  for (const char* n : {"FX_ROAR7.WAV", "FX_ROAR8.WAV", "FX_WATR1.WAV", "FX_WATR2.WAV", "FX_ROCKS.WAV"})
    names.push_back(std::string("fx/") + n);
  for (const char* ground : {"wmud", "wsand", "wstone", "wwood", "wbush"})
    for (int variant = 1; variant <= 2; ++variant)
      names.push_back(std::string("fx/") + ground + std::to_string(variant) + ".wav");
  for (const char* n :
       {"cave1",    "cave2",    "cave3",    "lava",     "lava2",    "lava3",    "bckgrnd1", "bckgrnd2", "bckgrnd3",
        "bckgrnd4", "bckgrnd5", "bckgrnd6", "bckgrnd7", "bckgrnd8", "bckgrnd9", "bckgrnda", "bckgrndb", "bckgrndc",
        "bckgrndd", "crickets", "branch",   "cricket1", "owl1",     "owl2",     "owl3"})
    names.push_back(std::string("fx/ambience/") + n + ".wav");
  return names;
}

std::vector<std::string> speech_files() {
  std::vector<std::string> names;
  for (int voice = 1; voice <= 50; ++voice) {
    for (const char* suffix : line_suffixes) names.push_back("waves/" + std::to_string(voice) + suffix + ".wav");
    for (const char* suffix : {"a", "b", "c", "d", "e"})
      names.push_back("waves/" + std::to_string(voice) + suffix + "n.wav");
  }
  for (int n = 0; n <= 42; ++n) names.push_back("waves/man" + std::to_string(n) + ".wav");
  for (int n = 0; n <= 36; ++n) names.push_back("waves/level" + std::to_string(n) + ".wav");
  for (int n = 1; n <= 15; ++n) names.push_back("waves/scr" + std::to_string(n) + ".wav");
  for (const char* n :
       {"levlbrs1", "levlbr1",   "lvelfrs1",  "lvelfrr1",  "levelbr1",  "levelfr1", "bshop1",   "fshop1",   "basemes1",
        "fasemes1", "basemesn1", "basemese1", "basemess1", "basemesw1", "fasemsn1", "fasemse1", "fasemss1", "fasemsw1",
        "scheerb",  "scheerf",   "shophelp",  "shophelf",  "sshopb",    "sshopf",   "shopbuy",  "shopbuf",  "shopsell",
        "shopself", "cheersb",   "cheersf",   "traitor2",  "traitor3",  "traitor4", "traitor5"})
    names.push_back(std::string("waves/") + n + ".wav");
  for (const std::string& n : british_level_waves()) names.push_back(n);
  // The questions at the caves' ways down and up.
  for (const char* n : {"cave.wav", "caveout.wav", "trapdoor.wav", "waterfal.WAV"})
    names.push_back(std::string("waves/") + n);
  // The shopkeeper's notices, British and French.
  for (const char* side : {"IDS", "FDS"})
    for (int text : {20842, 20845, 20847, 20849})
      names.push_back(std::string("waves/") + side + std::to_string(text) + ".WAV");
  for (const std::string& n : french_level_speech_files()) names.push_back(n);
  return names;
}

bool write_effect_sounds(const std::string& dir) { return write_all(dir, effect_sound_files(), true); }
bool write_speech(const std::string& dir) { return write_all(dir, speech_files(), false); }

}  // namespace gen
