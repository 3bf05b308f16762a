// The slot names file and the hall of fame: the input is a choice byte, the
// names file's bytes (up to 390), then the hall's. Both are read from the
// game folder as the menus read them, turned into the rows the windows show,
// and a result is offered to the hall (written back to the folder).
#include <algorithm>
#include <array>
#include <filesystem>

#include "frontend/hall_of_fame.h"
#include "frontend/save_slots.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_init();
  std::filesystem::create_directories(fuzz_folder() + "/saves");
  std::filesystem::create_directories(fuzz_folder() + "/fame");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t n) {
  if (n < 1) return 0;
  const std::uint8_t choice = data[0];
  const std::uint8_t* rest = data + 1;
  const std::size_t names_n = std::min(n - 1, save_names_bytes);
  fuzz_write("saves/save.nme", rest, names_n);
  fuzz_write("fame/hall.fam", rest + names_n, n - 1 - names_n);
  save_slot_table = {};
  read_save_names();
  std::size_t shown = 0;
  for (int slot = 0; slot < save_slot_count; ++slot) shown += save_slot_row_of(slot).name.size();
  hall_of_fame = {};
  read_hall_of_fame();
  for (const hall_row& r : hall_rows()) shown += r.name.size() + r.date.size();
  // The offered name is the hall image's first bytes, NUL or not.
  std::array<char, 24> name{};
  std::copy_n(reinterpret_cast<const char*>(rest + names_n), std::min<std::size_t>(n - 1 - names_n, 23), name.begin());
  add_hall_of_fame_entry(name.data(), choice & 1, choice >> 1, std::int32_t(shown) * 977 - 20000);
  hall_rows();
  return 0;
}
