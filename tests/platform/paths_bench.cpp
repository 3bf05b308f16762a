// Speed of game-path resolution: exact names against names that differ in
// case (which scan their folder), in a folder the size of the game's vgk/.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench_run.h"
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

// Fails the run unless the game path resolves to the folder's file, as
// it is spelt on the disk.
bool resolves_to_the_file(benchmark::State& state, const std::string& game_path) {
  const std::string host = plat::resolve_path(game_path);
  if (std::filesystem::is_regular_file(host) && host.ends_with("/vgk/sheet150.vgk")) return true;
  state.SkipWithError("the path does not resolve to the file");
  return false;
}

void BM_ResolveExact(benchmark::State& state) {
  folder();
  if (!resolves_to_the_file(state, ".\\vgk\\sheet150.vgk")) return;
  for (auto _ : state) benchmark::DoNotOptimize(plat::resolve_path(".\\vgk\\sheet150.vgk"));
}
BENCHMARK(BM_ResolveExact);

void BM_ResolveOtherCase(benchmark::State& state) {
  folder();
  if (!resolves_to_the_file(state, ".\\VGK\\Sheet150.VGK ")) return;
  for (auto _ : state) benchmark::DoNotOptimize(plat::resolve_path(".\\VGK\\Sheet150.VGK "));
}
BENCHMARK(BM_ResolveOtherCase);

void BM_OpenReadClose(benchmark::State& state) {
  folder();
  char b = 0;
  std::uint32_t done = 0;
  for (auto _ : state) {
    plat::Hfile f = plat::file_open(".\\vgk\\sheet150.vgk", plat::ACCESS_READ, plat::Disposition::open_existing);
    plat::file_read(f, &b, 1, &done);
    plat::file_close(f);
  }
  if (done != 1 || b != 1) state.SkipWithError("the file's byte was not read");
}
BENCHMARK(BM_OpenReadClose);

}  // namespace

int main(int argc, char** argv) { return run_benchmarks(argc, argv); }
