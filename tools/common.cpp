#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/gen.h"
#include "tools/art/art.h"

namespace gen {

bool make_dirs(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  return !ec;
}

bool write_file(const std::string& dir, const std::string& relative_path, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::path p = std::filesystem::path(dir) / relative_path;
  if (!make_dirs(p.parent_path().string())) {
    std::fprintf(stderr, "ksn-gen: cannot create folder for %s\n", p.string().c_str());
    return false;
  }
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "ksn-gen: cannot write %s\n", p.string().c_str());
    return false;
  }
  return true;
}

bool write_text(const std::string& dir, const std::string& name, const std::string& body) {
  return write_file(dir, "textfren/" + name, std::vector<std::uint8_t>(body.begin(), body.end()));
}

// The art palette lives here, beside the writers every part of the
// generator uses: the tiles, sprites and pictures are all painted in it.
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

}  // namespace gen
