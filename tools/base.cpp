// The base of the synthetic game folder: the palette, the fixed-size
// interface images start-up reads, the debug switch files.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/registry.h"
#include "tools/gen.h"
#include "tools/art/art.h"

namespace gen {

std::array<std::uint8_t, 768> base_palette() { return art_palette(); }

// Built once on the first call and shared by reference afterwards. Each row gives path, total
// bytes, bytes per frame and bytes per pixel; the frame size counts bytes, so the two-byte button
// sheet has 32 * 22 * 2 = 1408 and 33792 / 1408 = 24 frames.
const std::vector<BaseImage>& base_images() {
  // Frame sizes as the drawing code cuts the sheets; a sheet of unknown
  // layout is one frame.
  static const std::vector<BaseImage> images = {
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

// Fills each frame with one flat value, so a frame can be told by its colour. frame_bytes must not
// be zero, as it is the divisor.
std::vector<std::uint8_t> frame_strip(const BaseImage& img) {
  std::vector<std::uint8_t> out(img.bytes);
  for (std::uint32_t i = 0; i < img.bytes; ++i) {
    const std::uint32_t frame = i / img.frame_bytes;
    // Values stay within 10 to 245, clear of the fixed colours at both ends of the palette. They
    // repeat after 236 frames: in a 255-frame font, frame 236 is 10 again.
    const std::uint8_t value = std::uint8_t(10 + frame % 236);
    // 16-bit pixels: the value in the low byte, 0 in the high byte.
    out[i] = (img.pixel_bytes == 2 && (i % 2) == 1) ? 0 : value;
  }
  return out;
}

// A switch counts by its file being there, so turning one off deletes what an earlier run left.
// The error code overload keeps remove from throwing, and its result is not reported.
bool write_or_remove(const std::string& dir, const std::string& name, bool present,
                     const std::vector<std::uint8_t>& bytes) {
  if (present) return write_file(dir, name, bytes);
  std::error_code ec;
  std::filesystem::remove(std::filesystem::path(dir) / name, ec);
  return true;
}

}  // namespace

// Maps each palette index to the grey ramp entry nearest in mean of red, green and blue. For
// example (205, 30, 25) has level 86; the nearest greys are 68 and 99, so it becomes ramp_grey +
// 3.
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
    // The ramp brightens with g and the comparison is strict, so a tie keeps the darker grey.
    for (int g = ramp_grey + 1; g < ramp_grey + 8; ++g)
      if (std::abs(level(g) - level(i)) < std::abs(level(best) - level(i))) best = g;
    table[std::size_t(i)] = std::uint8_t(best);
  }
  return table;
}

bool write_base(const std::string& dir) {
  const auto pal = base_palette();
  bool ok = write_file(dir, "1757.pal", std::vector<std::uint8_t>(pal.begin(), pal.end()));
  const auto remap = grey_remap_table();
  ok = write_file(dir, "remapcol.dat", std::vector<std::uint8_t>(remap.begin(), remap.end())) && ok;
  // The call stands before "&& ok", so one failure doesn't stop the remaining files. Some of these
  // paths are also written by write_view_art; write_file truncates, so whichever runs last decides
  // the content.
  for (const BaseImage& img : base_images()) ok = write_file(dir, img.path, frame_strip(img)) && ok;
  return ok;
}

// A negative number means no file. Debug mode is written as a character: 7 gives '7', 12 gives
// 'x'. The exit marker is a raw byte instead, so 3 is stored as byte 3, not as the digit.
bool write_switches(const std::string& dir, int debug_mode, bool no_death, int exit_marker) {
  bool ok = write_or_remove(dir, "debug.dat", debug_mode >= 0,
                            {std::uint8_t(debug_mode >= 0 && debug_mode <= 9 ? '0' + debug_mode : 'x')});
  ok = write_or_remove(dir, "nodeath.txt", no_death, {'1', '\n'}) && ok;
  ok = write_or_remove(dir, "exit.dat", exit_marker >= 0, {std::uint8_t(exit_marker)}) && ok;
  return ok;
}

// Unlike the file writers above, this stops at the first failed step. With valid false, VALID is
// not written at all, rather than set to 0.
bool write_install_registry(const std::string& registry_file, const std::string& game_dir, bool valid) {
  const std::string key = "SOFTWARE\\Orvane\\Kestrane\\1.00.000";
  plat::registry_use_file(registry_file);
  bool ok = plat::registry_create_key(key);
  plat::RegValue path;
  path.type = plat::REG_SZ;
  // Made absolute so that the stored path doesn't depend on the folder the tool was started in;
  // "x/../game" run from /tmp becomes /tmp/game.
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
