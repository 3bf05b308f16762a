// The places of a headless run's `dump` lines ("slot x y cell facing" per
// present unit), read back by the process tests.
#pragma once
#include <fstream>
#include <map>
#include <sstream>
#include <string>

struct unit_place {
  int x, y;  // pixels
};
// Slot -> place, for the units present.
inline std::map<int, unit_place> read_places(const std::string& path) {
  std::map<int, unit_place> out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    std::istringstream f(line);
    int slot = 0, x = 0, y = 0;
    if (f >> slot >> x >> y) out[slot] = {x, y};
  }
  return out;
}
