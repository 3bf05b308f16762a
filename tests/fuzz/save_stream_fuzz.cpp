// The save stream reader. An input is a few edits to one of the valid
// streams built once at the start (tools/testfiles/stream_edits.h): its first
// byte picks the stream and flips its load's choices (full or plain,
// through the packed form, a network game), the edits then overwrite,
// shift, insert, erase and cut at the stream's places. A whole stream is
// 340 KB and more, and copying, comparing and mutating it was nearly all of
// each input's time. The edited stream ends where its buffer's readable
// bytes end, as an input of its own would. The game folder holds the
// generated levels, so a sound stream is read to its end; a stream read
// whole then has its projectiles and gun smoke flown for a few steps. The
// game folder is kept in memory: a load stages and renames some fifty files.
#include <sanitizer/asan_interface.h>

#include <cstdlib>

#include "combat/projectiles.h"
#include "combat/smoke_puffs.h"
#include "fuzz_support.h"
#include "net/network.h"
#include "platform/memory_files.h"
#include "tools/gen.h"
#include "tools/testfiles/stream_edits.h"
#include "ui/mission_end.h"
#include "world/map_planes.h"
#include "world/save_stream.h"

namespace {

std::vector<gen::stream_base> bases;
gen::bytes stream;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_init();
  gen::write_levels_and_roster(fuzz_folder());
  bases = gen::fuzz_stream_bases(fuzz_folder());
  if (bases.empty()) std::abort();
  stream.reserve(gen::edited_stream_limit);
  plat::use_memory_files(fuzz_folder());
  alloc_map_planes(0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t n) {
  ASAN_UNPOISON_MEMORY_REGION(stream.data(), stream.capacity());
  gen::edited_stream choices;
  if (!gen::apply_stream_edits(bases, data, n, stream, choices)) return 0;
  // A read past the stream's end is a read past the input's.
  ASAN_POISON_MEMORY_REGION(stream.data() + stream.size(), stream.capacity() - stream.size());
  network_mode = choices.network ? 2 : 0;
  if (read_save_stream_bytes(stream.data(), stream.size(), choices.full, choices.unpacked, "fuzz") == 1) {
    // A mission end the flights bring (the leader crushed) is held and
    // dropped: its fade of the whole screen and its result screen were most
    // of such an input's time, and none of it reads the stream.
    hold_mission_end();
    for (int step = 0; step < 3; ++step) {
      update_projectiles();
      update_smoke_puffs();
    }
    hold_mission_end();
    release_mission_end();
  }
  network_mode = 0;
  fuzz_drain_messages();
  return 0;
}
