// The save stream reader: the first byte picks a full or plain load (bit 0),
// a stream that came through the packed form (bit 1) and a network game
// (bit 2); the rest is the stream. The game folder holds the generated
// levels, so a sound stream is read to its end. A stream read whole then
// has its projectiles and gun smoke flown for a few steps. The game folder
// is kept in memory: a load stages and renames some fifty files, and on the
// disk those calls were nearly all of each input's time.
#include "combat/projectiles.h"
#include "combat/smoke_puffs.h"
#include "fuzz_support.h"
#include "net/network.h"
#include "platform/memory_files.h"
#include "tools/gen.h"
#include "world/map_planes.h"
#include "world/save_stream.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_init();
  gen::write_levels_and_roster(fuzz_folder());
  plat::use_memory_files(fuzz_folder());
  alloc_map_planes(0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t n) {
  if (n < 1) return 0;
  network_mode = (data[0] & 4) ? 2 : 0;
  if (read_save_stream_bytes(data + 1, n - 1, std::uint8_t(data[0] & 1), (data[0] & 2) != 0, "fuzz") == 1)
    for (int step = 0; step < 3; ++step) {
      update_projectiles();
      update_smoke_puffs();
    }
  network_mode = 0;
  fuzz_drain_messages();
  return 0;
}
