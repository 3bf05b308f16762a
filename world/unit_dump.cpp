/*
 * Builds the dump in memory and writes it with a single call, so the file is complete or the
 * result is false.
 */
#include "world/unit_dump.h"

#include <vector>

#include "platform/files.h"
#include "world/random.h"
#include "world/unit_codec.h"
#include "world/unit_table.h"

bool write_unit_dump(const std::string& path) {
  std::vector<std::uint8_t> bytes(unit_dump_bytes);
  for (int s = 0; s < unit_slots; ++s) encode_unit(unit_table[std::size_t(s)], bytes.data() + s * unit_record_size);
  // The generator's state follows the last record, at 150 * 796 = 119400, and fills the final 4
  // bytes.
  put_le32(bytes.data() + unit_slots * unit_record_size, std::int32_t(random_state()));
  plat::Hfile f = plat::file_open(path, plat::ACCESS_WRITE, plat::Disposition::create_always);
  if (f == nullptr) return false;
  std::uint32_t done = 0;
  const bool ok = plat::file_write(f, bytes.data(), std::uint32_t(bytes.size()), &done) && done == bytes.size();
  plat::file_close(f);
  return ok;
}
