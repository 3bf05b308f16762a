/*
 * Fills the tile, region and height planes and the map size from the small text that goes with the
 * current level. load_level_dat picks the text by game mode and level number, cuts it into lines
 * and takes each line by its position: three plane names, then width and height. Names and sizes
 * are checked before the first plane is written, so a refused text leaves the loaded map as it
 * was.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/data_files.h"
#include "app/folders.h"
#include "platform/files.h"
#include "world/level_file.h"
#include "world/map_planes.h"

namespace {

std::string dat_name() {
  char name[32];
  if (base_mode == 1) {
    // The home fort ignores the level number: side 1 reads level51.dat, any other side
    // level50.dat.
    std::snprintf(name, sizeof name, "leveldat\\level%d.dat", local_side() == 1 ? 51 : 50);
  } else if (level_number == 22 && !KSN_PALETTE8) {
    std::snprintf(name, sizeof name, "leveldat\\level22b.dat");
  } else {
    std::snprintf(name, sizeof name, "leveldat\\level%d.dat", int(level_number));
  }
  return name;
}

bool read_text(const std::string& path, std::string& text) {
  plat::Hfile f = plat::file_open(path, plat::ACCESS_READ, plat::Disposition::open_existing);
  if (!f) return false;
  char buf[1000];
  std::uint32_t done = 0;
  // A failed read leaves an empty text but still counts as found, so the caller does not go on to
  // the install folder.
  if (!plat::file_read(f, buf, sizeof buf, &done)) done = 0;
  plat::file_close(f);
  text.assign(buf, done);
  return true;
}

// Lines end with LF; the byte before each LF is dropped; 0x1A ends the text.
std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string cur;
  for (char c : text) {
    if (c == '\x1A') break;
    if (c == '\n') {
      // The dropped byte is the CR of a CRLF ending. Blank lines are kept as empty strings,
      // because the caller finds each value by its line number.
      if (!cur.empty()) cur.pop_back();
      lines.push_back(cur);
      cur.clear();
      continue;
    }
    cur += c;
  }
  // A last line without LF keeps all its bytes: "a", CR, LF, "b" gives "a" and "b".
  if (!cur.empty()) lines.push_back(cur);
  return lines;
}

}  // namespace

bool safe_data_name(const std::string& name) {
  if (name.empty() || name[0] == '\\' || name[0] == '/' || name.find(':') != std::string::npos) return false;
  std::size_t start = 0;
  // The test is <= so that a name ending in a separator yields one last empty part and then stops.
  while (start <= name.size()) {
    std::size_t end = name.find_first_of("\\/", start);
    if (end == std::string::npos) end = name.size();
    std::string part = name.substr(start, end - start);
    // Trailing dots and blanks are ignored by path lookup: ". ." is "..".
    while (!part.empty() && (part.back() == '.' || part.back() == ' ')) {
      // A part of dots and blanks alone is left whole for the test below; stripped, ".." would
      // become empty and pass. A single "." is accepted, so ".\tiles\x" passes and "tiles\..\x"
      // does not.
      if (part.find_first_not_of(". ") == std::string::npos) break;
      part.pop_back();
    }
    if (part.size() >= 2 && part.find_first_not_of(". ") == std::string::npos) return false;
    start = end + 1;
  }
  return true;
}

std::int32_t load_level_dat(std::uint8_t tiles_only) {
  const std::string name = dat_name();
  std::string text;
  if (!read_text(game_folder.empty() ? name : game_folder + "\\" + name, text)) {
    if (install_folder.empty() || !read_text(install_folder + ".\\" + name, text)) return level_dat_missing;
  }
  // Only the lines the text holds are read: an empty text, or one that
  // stops early, reads nothing more and shows nothing.
  const std::vector<std::string> lines = split_lines(text);
  // A missing line and an empty one count the same: the plane or size it stands for keeps its
  // present value.
  auto has = [&](std::size_t i) { return i < lines.size() && !lines[i].empty(); };
  const bool tiles = has(0), regions = has(1), heights = has(2);
  // A region line starting with 0 is no file name but a request to clear the region plane.
  const bool zero_regions = regions && lines[1][0] == '0';

  // The whole text is checked before any plane changes.
  bool sound = !tiles || safe_data_name(lines[0]);
  if (!tiles_only) {
    sound = sound && (!regions || zero_regions || safe_data_name(lines[1])) && (!heights || safe_data_name(lines[2]));
  }
  std::int64_t width = map_width, height = map_height;
  if (!tiles_only && (has(3) || has(4))) {
    // Text that is no number gives 0, which the lower bound refuses.
    if (has(3)) width = std::strtoll(lines[3].c_str(), nullptr, 10);
    if (has(4)) height = std::strtoll(lines[4].c_str(), nullptr, 10);
    // Each side is bounded first so that the product cannot overflow.
    sound = sound && width >= 1 && height >= 1 && width <= plane_cell_capacity && height <= plane_cell_capacity &&
            width * height <= plane_cell_capacity;
  }
  if (!sound) {
    report_bad_level_file();
    return level_dat_refused;
  }
  if (!tile_plane) return level_dat_missing;
  const std::uint32_t capacity = std::uint32_t(plane_cell_capacity);
  // Tiles are 16-bit words, hence two bytes per cell; the other two planes take one.
  if (tiles) read_data_file(lines[0].c_str(), tile_plane, 2 * capacity);
  if (tiles_only) return tiles ? 1 : map_cell_count;
  if (zero_regions) {
    std::memset(region_plane, 0, capacity);
  } else if (regions) {
    read_data_file(lines[1].c_str(), region_plane, capacity);
  }
  if (heights) read_data_file(lines[2].c_str(), height_plane, capacity);
  map_width = std::int32_t(width);
  map_height = std::int32_t(height);
  map_cell_count = map_width * map_height;
  return map_cell_count;
}
