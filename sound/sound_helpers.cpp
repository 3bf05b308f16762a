#include "sound/sound_helpers.h"

namespace {

std::vector<std::string>& requests() {
  static std::vector<std::string> list;
  return list;
}

void note(const char* name) {
  std::vector<std::string>& list = requests();
  if (list.size() >= 64) list.erase(list.begin());
  list.emplace_back(name ? name : "");
}

}  // namespace

// Until the effect and speech tables play through the sound engine, the
// requests are only noted and no speech can play.
void play_fx(const char* name) { note(name); }

int play_wave_once(const char* file) {
  note(file);
  return 0;
}


const std::vector<std::string>& requested_sounds() { return requests(); }
void clear_requested_sounds() { requests().clear(); }
