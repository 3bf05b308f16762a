// The synthetic game folder's fixed files: the palette (the art palette,
// which every tile, sprite and picture of the folder is painted in), the
// 256-colour program's grey table, the fixed-size interface images start-up
// reads, the debug switch files and the installation's registry file.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/registry.h"
#include "tools/gen.h"
#include "tools/art/art.h"

namespace gen {

std::array<std::uint8_t, 768> art_palette() {
  struct ramp {
    int first;
    int r, g, b;
  };
  static constexpr ramp ramps[] = {
      {ramp_grass, 70, 150, 50},   {ramp_water, 40, 90, 200},  {ramp_stone, 140, 140, 145},
      {ramp_wood, 150, 95, 45},    {ramp_snow, 235, 240, 250}, {ramp_cave, 90, 70, 55},
      {ramp_red, 205, 30, 25},     {ramp_blue, 35, 70, 200},   {ramp_ochre, 215, 140, 40},
      {ramp_purple, 140, 60, 160}, {ramp_skin, 235, 185, 140}, {ramp_yellow, 250, 230, 60},
      {ramp_grey, 224, 224, 224},  {ramp_fur, 125, 85, 50},    {ramp_leaf, 35, 110, 40},
  };
  std::array<std::uint8_t, 768> p{};
  auto set = [&](int i, int r, int g, int b) {
    p[std::size_t(3 * i)] = std::uint8_t(r);
    p[std::size_t(3 * i + 1)] = std::uint8_t(g);
    p[std::size_t(3 * i + 2)] = std::uint8_t(b);
  };
  set(10, 255, 128, 7);
  for (const ramp& r : ramps)
    for (int k = 0; k < 8; ++k) {
      // The grey ramp runs from black; the others from a third of their colour.
      const int f = r.first == ramp_grey ? 10 * k + 2 : 30 + 10 * k;
      const int limit = r.first == ramp_grey ? 72 : 100;
      set(r.first + k, r.r * f / limit, r.g * f / limit, r.b * f / limit);
    }
  // Two entries of the snow ramp are the 256-colour program's fixed colours:
  // 46 the shade its shadows dither in and its map panel's unexplored
  // ground (black, as the high-colour program paints it there), 47 the grey
  // of its greyed fills.
  set(shadow_index, 0, 0, 0);
  set(greyed_index, 118, 118, 112);
  set(black_index, 0, 0, 0);
  for (int i = mark_base; i <= 245; ++i) {
    // Marks round the hue circle at a middle brightness.
    const int h = ((i - mark_base) * 37) % 360, sector = h / 60, t = (h % 60) * 255 / 60;
    const int hi = 215, lo = 70, up = lo + (hi - lo) * t / 255, down = hi - (hi - lo) * t / 255;
    const int rgb[6][3] = {{hi, up, lo}, {down, hi, lo}, {lo, hi, up}, {lo, down, hi}, {up, lo, hi}, {hi, lo, down}};
    set(i, rgb[sector][0], rgb[sector][1], rgb[sector][2]);
  }
  return p;
}

std::uint16_t art_colour555(int index) {
  static const std::array<std::uint8_t, 768> pal = art_palette();
  const std::size_t at = std::size_t(index & 255) * 3;
  return std::uint16_t(((pal[at] >> 3) << 10) | ((pal[at + 1] >> 3) << 5) | (pal[at + 2] >> 3));
}

std::vector<std::uint16_t> art_colours555(const std::vector<std::uint8_t>& indices) {
  std::vector<std::uint16_t> p(indices.size());
  for (std::size_t i = 0; i < p.size(); ++i) p[i] = art_colour555(indices[i]);
  return p;
}

std::array<std::uint8_t, 768> fixed_palette() { return art_palette(); }

const std::vector<FixedImage>& fixed_images() {
  // Frame sizes as the drawing code cuts the sheets; a sheet of unknown
  // layout is one frame.
  static const std::vector<FixedImage> images = {
      {"vgk/panel.vgk", 16384, 16384, 1},
      // 24 button tiles of 32 x 22: each tile's pixels give its number.
      {"16bitvgk/stdbut.vgk", 33792, 32 * 22 * 2, 2},
      {"vgk/stdbut.vgk", 16896, 32 * 22, 1},  // the 256-colour program's row 2
      {"vgk/font16.vgk", 65280, 256, 1},
      {"vgk/stfont16.vgk", 65280, 256, 1},
      {"vgk/red16.vgk", 65280, 256, 1},
      {"vgk/calig.vgk", 158100, 620, 1},
      {"vgk/smallbut.vgk", 4800, 400, 1},
      {"vgk/listbox.vgk", 1536, 16 * 16, 1},  // 6 arrow and thumb frames
      {"vgk/cambutt.vgk", 7560, 35 * 36, 1},
      {"vgk/attri.vgk", 18900, 900, 1},
      {"vgk/capbuts.vgk", 1792, 16 * 14, 1},
      {"vgk/skill.vgk", 50000, 625, 1},
      {"vgk/magic2.vgk", 28125, 625, 1},
      {"vgk/objects.vgk", 43750, 625, 1},
      {"vgk/objectsn.vgk", 43750, 625, 1},
      {"vgk/objectni.vgk", 43750, 625, 1},
      {"vgk/headsel.vgk", 3240, 3240, 1},
      {"vgk/faces.vgk", 63 * 3240, 3240, 1},
      {"vgk/greyhead.vgk", 49 * 3240, 3240, 1},
      {"vgk/cloud2.vgk", 31875, 625, 1},
      {"vgk/smoke.vgk", 72500, 625, 1},
      {"vgk/cansmoke.vgk", 150000, 10000, 1},
      {"vgk/can_ball.vgk", 625, 625, 1},
      {"vgk/arrows.vgk", 10000, 625, 1},
      {"vgk/axe.vgk", 5000, 625, 1},
      {"vgk/knife.vgk", 5000, 625, 1},
      {"vgk/bones.vgk", 2500, 625, 1},
      {"vgk/dynamite.vgk", 3125, 625, 1},
      {"vgk/dynabutt.vgk", 3364, 3364, 1},
      {"vgk/matchbut.vgk", 1682, 1682, 1},
      {"vgk/rock.vgk", 6250, 625, 1},
      {"vgk/menu38.vgk", 46208, 38 * 38, 1},
      {"vgk/skills.vgk", 42891, 29 * 29, 1},
      {"vgk/eggall2.vgk", 11592, 11592, 1},
      {"vgk/group.vgk", 50, 25, 1},
      {"vgk/feet.vgk", 400, 25, 1},
      {"vgk/titlelhs.vgk", 3312, 3312, 1},
      {"vgk/titlerhs.vgk", 11520, 11520, 1},
  };
  return images;
}

namespace {

std::vector<std::uint8_t> frame_strip(const FixedImage& img) {
  std::vector<std::uint8_t> out(img.bytes);
  for (std::uint32_t i = 0; i < img.bytes; ++i) {
    const std::uint32_t frame = i / img.frame_bytes;
    const std::uint8_t value = std::uint8_t(10 + frame % 236);
    // 16-bit pixels: the value in the low byte, 0 in the high byte.
    out[i] = (img.pixel_bytes == 2 && (i % 2) == 1) ? 0 : value;
  }
  return out;
}

bool write_or_remove(const std::string& dir, const std::string& name, bool present,
                     const std::vector<std::uint8_t>& bytes) {
  if (present) return write_file(dir, name, bytes);
  std::error_code ec;
  std::filesystem::remove(std::filesystem::path(dir) / name, ec);
  return true;
}

}  // namespace

std::array<std::uint8_t, 256> grey_remap_table() {
  const auto pal = art_palette();
  auto level = [&](int i) {
    const std::size_t at = std::size_t(i) * 3;
    return (int(pal[at]) + int(pal[at + 1]) + int(pal[at + 2])) / 3;
  };
  std::array<std::uint8_t, 256> table{};
  for (int i = 0; i < 256; ++i) {
    table[std::size_t(i)] = std::uint8_t(i);
    // The fixed colours and the grey ramp are grey already: greying twice
    // changes nothing.
    if (i <= 9 || i >= 246 || (i >= ramp_grey && i < ramp_grey + 8)) continue;
    int best = ramp_grey;
    for (int g = ramp_grey + 1; g < ramp_grey + 8; ++g)
      if (std::abs(level(g) - level(i)) < std::abs(level(best) - level(i))) best = g;
    table[std::size_t(i)] = std::uint8_t(best);
  }
  return table;
}

bool write_fixed_files(const std::string& dir) {
  const auto pal = fixed_palette();
  bool ok = write_file(dir, "1757.pal", std::vector<std::uint8_t>(pal.begin(), pal.end()));
  const auto remap = grey_remap_table();
  ok = write_file(dir, "remapcol.dat", std::vector<std::uint8_t>(remap.begin(), remap.end())) && ok;
  for (const FixedImage& img : fixed_images()) ok = write_file(dir, img.path, frame_strip(img)) && ok;
  return ok;
}

bool write_switches(const std::string& dir, int debug_mode, bool no_death, int exit_marker) {
  bool ok = write_or_remove(dir, "debug.dat", debug_mode >= 0,
                            {std::uint8_t(debug_mode >= 0 && debug_mode <= 9 ? '0' + debug_mode : 'x')});
  ok = write_or_remove(dir, "nodeath.txt", no_death, {'1', '\n'}) && ok;
  ok = write_or_remove(dir, "exit.dat", exit_marker >= 0, {std::uint8_t(exit_marker)}) && ok;
  return ok;
}

bool write_install_registry(const std::string& registry_file, const std::string& game_dir, bool valid) {
  const std::string key = "SOFTWARE\\Orvane\\Kestrane\\1.00.000";
  plat::registry_use_file(registry_file);
  bool ok = plat::registry_create_key(key);
  plat::RegValue path;
  path.type = plat::REG_SZ;
  path.text = std::filesystem::absolute(game_dir).lexically_normal().string();
  ok = ok && plat::registry_set_value(key, "PATH", path);
  if (valid) {
    plat::RegValue v;
    v.type = plat::REG_DWORD;
    v.number = 1;
    ok = ok && plat::registry_set_value(key, "VALID", v);
  }
  if (!ok) std::fprintf(stderr, "ksn-gen: cannot write the registry file %s\n", registry_file.c_str());
  return ok;
}

}  // namespace gen
