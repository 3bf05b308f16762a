// ksn-gen DIR [options]: writes a complete synthetic game folder into DIR.
//   --debug N        debug.dat holding the digit N (developer mode)
//   --nodeath        nodeath.txt
//   --exit N         exit.dat holding the byte N (clean-exit marker)
//   --registry FILE  a registry file whose product key names DIR as the game
//                    folder ("PATH"); --valid adds "VALID" = 1
//   --intro          the publisher's picture and every movie (in avi/)
//   --fuzz-seeds     instead of a game folder, one folder of seed inputs per
//                    fuzz target below DIR
//   --net-map KIND N a network map ("duel", "sinking", "crowd" or "skirmish") written as level N
//                    after the rest, in place of that level
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/gen.h"
#include "tools/art/images.h"
#include "tools/media/movies.h"
#include "tools/levels/net_maps.h"
#include "tools/media/wave.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: ksn-gen DIR [--debug N] [--nodeath] [--exit N] [--intro] [--registry FILE [--valid]]\n"
               "                   [--net-map KIND N]\n"
               "       ksn-gen DIR --fuzz-seeds\n");
  return 2;
}

bool small_number(const char* s, int* out) {
  char* end = nullptr;
  const long v = std::strtol(s, &end, 10);
  if (end == s || *end != 0 || v < 0 || v > 255) return false;
  *out = int(v);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argv[1][0] == '-') return usage();
  const std::string dir = argv[1];
  int debug_mode = -1, exit_marker = -1;
  bool no_death = false, valid = false, seeds = false, intro = false;
  std::string registry, net_map;
  int net_level = -1;
  for (int i = 2; i < argc; ++i) {
    const char* a = argv[i];
    if (std::strcmp(a, "--fuzz-seeds") == 0) {
      seeds = true;
    } else if (std::strcmp(a, "--intro") == 0) {
      intro = true;
    } else if (std::strcmp(a, "--nodeath") == 0) {
      no_death = true;
    } else if (std::strcmp(a, "--valid") == 0) {
      valid = true;
    } else if (std::strcmp(a, "--debug") == 0 && i + 1 < argc) {
      if (!small_number(argv[++i], &debug_mode)) return usage();
    } else if (std::strcmp(a, "--exit") == 0 && i + 1 < argc) {
      if (!small_number(argv[++i], &exit_marker)) return usage();
    } else if (std::strcmp(a, "--net-map") == 0 && i + 2 < argc) {
      net_map = argv[++i];
      if (!small_number(argv[++i], &net_level) || net_level > 99) return usage();
    } else if (std::strcmp(a, "--registry") == 0 && i + 1 < argc) {
      registry = argv[++i];
    } else {
      return usage();
    }
  }
  if (!gen::make_dirs(dir)) {
    std::fprintf(stderr, "ksn-gen: cannot create %s\n", dir.c_str());
    return 1;
  }
  if (seeds) return gen::write_fuzz_seeds(dir) ? 0 : 1;
  bool ok = gen::write_fixed_files(dir);
  ok = gen::write_graphics(dir) && ok;
  ok = gen::write_image_samples(dir) && ok;
  ok = gen::write_world(dir) && ok;
  ok = gen::write_sound(dir) && ok;
  ok = gen::write_effect_sounds(dir) && ok;
  ok = gen::write_speech(dir) && ok;
  if (intro) ok = gen::write_intro(dir) && ok;
  ok = gen::write_switches(dir, debug_mode, no_death, exit_marker) && ok;
  if (!net_map.empty()) ok = gen::write_net_map(dir, net_map, net_level) && ok;
  if (!registry.empty()) ok = gen::write_install_registry(registry, dir, valid) && ok;
  return ok ? 0 : 1;
}
