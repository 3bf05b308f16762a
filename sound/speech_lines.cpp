#include "sound/speech_lines.h"

namespace {

std::vector<std::string>& requests() {
  static std::vector<std::string> list;
  return list;
}

}  // namespace

int wave_once_answer = 0;

// Until the speech tables play through the sound engine, the requests are
// only noted and no line can play: the callers show the text.
int play_wave_once(const char* file) {
  std::vector<std::string>& list = requests();
  if (list.size() >= 64) list.erase(list.begin());
  list.emplace_back(file ? file : "");
  return wave_once_answer;
}

const std::vector<std::string>& requested_speech() { return requests(); }
void clear_requested_speech() { requests().clear(); }
