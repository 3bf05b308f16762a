// Speed of game-path resolution: exact names against names that differ in
// case (which scan their folder), in a folder the size of the game's vgk/.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/files.h"
#include "temp_folder.h"

namespace {

struct Folder {
  TempFolder dir;
  Folder() {
    for (int i = 0; i < 300; ++i) dir.write("vgk/sheet" + std::to_string(i) + ".vgk", {1});
    plat::set_current_folder(dir.path());
  }
};

Folder& folder() {
  static Folder f;
  return f;
}

void BM_ResolveExact(benchmark::State& state) {
  folder();
  for (auto _ : state) benchmark::DoNotOptimize(plat::resolve_path(".\\vgk\\sheet150.vgk"));
}
BENCHMARK(BM_ResolveExact);

void BM_ResolveOtherCase(benchmark::State& state) {
  folder();
  for (auto _ : state) benchmark::DoNotOptimize(plat::resolve_path(".\\VGK\\Sheet150.VGK "));
}
BENCHMARK(BM_ResolveOtherCase);

void BM_OpenReadClose(benchmark::State& state) {
  folder();
  char b;
  std::uint32_t done;
  for (auto _ : state) {
    plat::Hfile f = plat::file_open(".\\vgk\\sheet150.vgk", plat::ACCESS_READ, plat::Disposition::open_existing);
    plat::file_read(f, &b, 1, &done);
    plat::file_close(f);
  }
}
BENCHMARK(BM_OpenReadClose);

}  // namespace

BENCHMARK_MAIN();
