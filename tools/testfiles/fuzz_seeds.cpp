// Seed inputs of the fuzz targets: for each reader, a few valid files of
// each kind it takes and a few cut ones, laid out as its target reads its
// input (some targets take a byte or two of choices before the file).
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "gfx/image_writers.h"
#include "gfx/sff_font.h"
#include "tools/gen.h"
#include "tools/media/movies.h"
#include "tools/art/images.h"
#include "tools/media/wave.h"
#include "net/squeezed_file.h"
#include "app/folders.h"
#include "tools/testfiles/file_edits.h"
#include "tools/testfiles/stream_edits.h"
#include "world/save_stream.h"
#include "world/unit_codec.h"
#include "world/settings.h"

namespace gen {

namespace {

bytes read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bytes cat(bytes head, const bytes& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

bytes cut(const bytes& b, std::size_t n) {
  return bytes(b.begin(), b.begin() + std::ptrdiff_t(std::min(n, b.size())));
}

bytes text_bytes(const char* s) { return bytes(s, s + std::strlen(s)); }

// A picture written by the library's own writer, as bytes.
bytes written(const std::string& work, const std::vector<std::uint16_t>& px, int w, int h, std::int32_t format,
              const std::vector<image_tag>& tags = {}) {
  const std::string path = work + "/written";
  std::vector<image_tag> list = tags;
  list.push_back({IMAGE_TAG_END, 0});
  if (!save_image(px.data(), w, h, path.c_str(), 0, format, tags.empty() ? 0 : IMAGE_WITH_TAGS, list.data()))
    return {};
  return read_all(path);
}

struct seed_writer {
  std::string dir;
  bool ok = true;
  void add(const std::string& target, const std::string& name, const bytes& b) {
    ok = !b.empty() && write_file(dir, target + "/" + name, b) && ok;
  }
};

// The save stream's seeds are edits to the bases its target keeps (see
// testfiles/stream_edits.h): each base read whole, and the faults a stream
// can have: cut, too long, a count one off, a copy's length one off, a unit
// far off the map, a network block where the level has none.
bool write_save_stream_seeds(seed_writer& s, const std::string& world) {
  const std::vector<stream_base> bases = fuzz_stream_bases(world);
  if (bases.empty()) return false;
  const auto seed = [&](const std::string& name, std::uint8_t choices, std::initializer_list<bytes> edits) {
    bytes b{choices};
    for (const bytes& e : edits) b.insert(b.end(), e.begin(), e.end());
    s.add("save_stream", name, b);
  };
  const stream_base& plain = bases[base_plain];
  const auto end_of = [](const stream_base& b) { return std::uint32_t(b.places[in_end].length); };
  seed("plain", base_plain, {});
  seed("full", base_full, {});
  seed("in_flight", base_in_flight, {});
  seed("network", base_network, {});
  seed("cut", base_plain, {edit_cut(in_end, end_of(plain) - 1000)});
  seed("long", base_plain, {edit_insert(in_end, end_of(plain), 1, 0)});
  // The unit count at level values + 81, its copy at the place's start.
  seed("count", base_full, {edit_add(in_level_values, 81, 1)});
  seed("count_copy", base_plain, {edit_add(in_unit_count, 0, -1)});
  seed("restart_length", base_full, {edit_add(in_restart_size, 0, 1)});
  // Unit 0 moved far off the map, its whole record written as four edits.
  bytes record(plain.stream.begin() + plain.places[in_units].at,
               plain.stream.begin() + plain.places[in_units].at + unit_record_size);
  unit_record u{};
  decode_unit(record.data(), u);
  u.x = 1867710464;
  encode_unit(u, record.data());
  std::vector<bytes> parts;
  for (std::size_t at = 0; at < record.size(); at += 256) {
    const std::size_t end = std::min(record.size(), at + 256);
    parts.push_back(edit_overwrite(in_units, std::uint32_t(at),
                                   bytes(record.begin() + std::ptrdiff_t(at), record.begin() + std::ptrdiff_t(end))));
  }
  seed("far_unit", base_plain, {parts[0], parts[1], parts[2], parts[3]});
  // Level 1 read as a network game, with a network block of zeros.
  const std::int32_t width = get_le32(plain.stream.data() + plain.places[in_level_values].at + 48);
  const std::int32_t height = get_le32(plain.stream.data() + plain.places[in_level_values].at + 52);
  seed("network_block", std::uint8_t(base_plain | 16),
       {edit_insert(in_network, 0, std::uint32_t(network_block_fixed_bytes + 4 * width * height), 0)});
  return true;
}

// The level file's and the sub-map's seeds are edits to the bases their
// targets keep (see testfiles/file_edits.h): each base read whole, and the faults
// each reader checks for: a map larger than the planes, unit counts out of
// order, a trigger section cut short, a size off by a byte, the other
// form or plane size, a unit record far off the map (written whole, which
// also lets inputs grow to a record's worth of edits).
bool write_level_and_submap_seeds(seed_writer& s, const std::string& work) {
  const std::vector<file_base> levels = fuzz_level_bases(work + "/level_bases");
  const std::vector<file_base> submaps = fuzz_submap_bases(work + "/submap_bases");
  if (levels.empty() || submaps.empty()) return false;
  const auto seed = [&](const char* target, const std::string& name, std::uint8_t choices,
                        std::initializer_list<bytes> edits) {
    bytes b{choices};
    for (const bytes& e : edits) b.insert(b.end(), e.begin(), e.end());
    s.add(target, name, b);
  };
  const auto base = [](std::uint8_t kind) { return std::uint8_t(kind << 2); };
  // A unit record written whole over the one at `at` of `place`, in
  // overwrites of 256 bytes: a unit of the campaign map moved far off it.
  const auto far_unit = [](const file_base& b, std::uint8_t place, std::int64_t at) {
    const std::int64_t from = b.places[place].at + at;
    bytes record(b.file.begin() + from, b.file.begin() + from + unit_record_size);
    unit_record u{};
    decode_unit(record.data(), u);
    u.x = 1867710464;
    u.cell = -5;
    encode_unit(u, record.data());
    bytes edits;
    for (std::size_t k = 0; k < record.size(); k += 256) {
      const auto first = record.begin() + std::ptrdiff_t(k);
      const bytes e = edit_overwrite(place, std::uint32_t(at + std::int64_t(k)),
                                     bytes(first,
                                           first + std::ptrdiff_t(std::min<std::size_t>(256, record.size() - k))));
      edits.insert(edits.end(), e.begin(), e.end());
    }
    return edits;
  };
  const auto size_of = [](const file_base& b) { return std::uint32_t(b.file.size()); };
  seed("level", "small", base(level_small), {});
  seed("level", "keep_units", base(level_campaign), {});
  seed("level", "fort", base(level_fort), {});
  seed("level", "lake", base(level_lake), {});
  seed("level", "cut", base(level_small), {edit_cut(lv_file, size_of(levels[level_small]) - 20000)});
  seed("level", "short_triggers", base(level_campaign), {edit_cut(lv_triggers, 3 * 8 + 5)});
  seed("level", "wide", base(level_small), {edit_overwrite(lv_map_size, 0, {0, 0, 1, 0})});
  seed("level", "no_units", base(level_campaign), {edit_overwrite(lv_unit_counts, 12, {0, 0, 0, 0})});
  seed("level", "fort_as_campaign", std::uint8_t(base(level_fort) | 2), {});
  seed("level", "far_unit", std::uint8_t(base(level_campaign) | 1),
       {far_unit(levels[level_campaign], lv_units, 9 * unit_record_size)});
  seed("submap", "cave", base(submap_cave), {});
  seed("submap", "surface", base(submap_surface), {});
  seed("submap", "fort", base(submap_fort), {});
  seed("submap", "small_cave", base(submap_small_cave), {});
  seed("submap", "cut", base(submap_small_cave), {edit_cut(sm_file, 300000)});
  seed("submap", "long", base(submap_surface), {edit_insert(sm_end, 0, 1, 0)});
  seed("submap", "state_as_level", std::uint8_t(base(submap_surface) | 1), {});
  seed("submap", "far_unit", base(submap_cave), {far_unit(submaps[submap_cave], sm_units, 42 * unit_record_size)});
  return true;
}

}  // namespace

bool write_fuzz_seeds(const std::string& dir) {
  seed_writer s{dir};
  const std::string work = dir + "/.work";
  if (!make_dirs(work)) return false;

  // Pictures.
  const auto pal = picture_palette();
  const bytes pcx_even = pcx_file(32, 16, pcx_pattern(32, 16), pal);
  const bytes pcx_odd = pcx_file(33, 7, pcx_pattern(33, 7), pal);
  const auto px = tga_pattern(24, 12, 3);
  std::vector<std::uint32_t> rgb(px.size());
  for (std::size_t i = 0; i < px.size(); ++i)
    rgb[i] = std::uint32_t((((px[i] >> 10) & 31) << 3) | ((((px[i] >> 5) & 31) << 3) << 8) |
                           (((px[i] & 31) << 3) << 16));
  const bytes tga_bu = tga16_file(24, 12, px, tga_order::bottom_up, false);
  const bytes tga_rle = tga16_file(24, 12, px, tga_order::top_down, true);
  const bytes tga_rgb = tga24_file(24, 12, rgb, tga_order::bottom_up);
  const bytes bmp = written(work, px, 24, 12, IMAGE_BMP);
  const bytes bmp_narrow = written(work, tga_pattern(3, 5, 4), 3, 5, IMAGE_BMP);
  const auto sheet = tga_pattern(64, 48, 5);
  const bytes vgk = written(work, sheet, 64, 48, IMAGE_VGK,
                            {{IMAGE_TAG_FRAME_WIDTH, 16},
                             {IMAGE_TAG_FRAME_HEIGHT, 16},
                             {IMAGE_TAG_FRAME_COUNT, 10},
                             {IMAGE_TAG_FRAMES_PER_ROW, 4}});
  const bytes vgd = {10, 0, 16, 0, 16, 0, 4, 0, 0, 0};
  std::vector<std::vector<std::uint16_t>> frames;
  for (int i = 0; i < 5; ++i) frames.push_back(flf_pattern_frame(16, 12, i));
  const bytes flf = flf_file(16, 12, frames, {0, 1, 2, 64, 2});
  const bytes flf_packets = flf_file(16, 12, frames, {1, 1, 1, 1, 1});
  std::vector<std::uint16_t> font;
  const image_info font_info = font_glyph_sheet(font, 8, 8, 48);
  build_font_metrics(nullptr, &font_info);
  const bytes sff = written(work, font, 640, font_info.height, IMAGE_SFF,
                            {{IMAGE_TAG_FRAME_WIDTH, 8},
                             {IMAGE_TAG_FRAME_HEIGHT, 8},
                             {IMAGE_TAG_FRAME_COUNT, 48},
                             {IMAGE_TAG_FRAMES_PER_ROW, 80}});

  s.add("pcx", "even.pcx", pcx_even);
  s.add("pcx", "odd.pcx", pcx_odd);
  s.add("pcx", "cut.pcx", cut(pcx_even, 900));
  s.add("tga", "bottom_up.tga", tga_bu);
  s.add("tga", "rle.tga", tga_rle);
  s.add("tga", "rgb.tga", tga_rgb);
  s.add("tga", "cut.tga", cut(tga_rle, 100));
  s.add("bmp", "picture.bmp", bmp);
  s.add("bmp", "narrow.bmp", bmp_narrow);
  s.add("bmp", "cut.bmp", cut(bmp, 200));
  s.add("vgk", "sheet", cat(vgd, vgk));
  s.add("vgk", "cut", cat(vgd, cut(vgk, 1000)));
  s.add("flf", "anim.flf", flf);
  s.add("flf", "packets.flf", flf_packets);
  s.add("flf", "cut.flf", cut(flf, 500));
  s.add("sff", "font.sff", sff);
  s.add("sff", "cut.sff", cut(sff, sff_header_size + 100));

  // The picture loader: placement choices, a position, then the file.
  s.add("pcx_picture", "origin", cat({0, 0, 0}, pcx_even));
  s.add("pcx_picture", "centred", cat({7, 0, 0}, pcx_odd));
  s.add("pcx_picture", "negative", cat({2 | 8, 0xFE, 0xFF}, pcx_even));
  s.add("pcx_picture", "cut", cat({3, 0, 0}, cut(pcx_even, 1000)));

  // load_image: extension, sidecar and placement in the first byte.
  s.add("load_image", "tga", cat({0}, tga_rle));
  s.add("load_image", "pcx_stretched", cat({1 | 0x10}, pcx_odd));
  s.add("load_image", "bmp_placed", cat({2 | 0x20, 0xF0, 0x04, 40, 30}, bmp));
  s.add("load_image", "flf_new_buffer", cat({3 | 0x30}, flf));
  s.add("load_image", "sff", cat({4}, sff));
  s.add("load_image", "vgk_sidecar", cat(cat({5 | 8}, vgd), vgk));
  s.add("load_image", "vgk_alone", cat({5 | 0x10}, bytes(40960, 7)));
  s.add("load_image", "raw", cat({6 | 0x20, 0, 0, 80, 60}, bytes(1280, 9)));

  // Levels and roster records as the game's writers leave them.
  const std::string world = work + "/world";
  s.ok = make_dirs(world) && write_levels_and_roster(world) && s.ok;
  const bytes dat = text_bytes(".\\leveldat\\p.til\r\n.\\leveldat\\p.reg\r\n.\\leveldat\\p.hgt\r\n8\r\n6\r\n\r\n\x1A");
  const bytes zero = text_bytes(".\\leveldat\\p.til\r\n0\r\n.\\leveldat\\p.hgt\r\n8\r\n6\r\n");
  const bytes planes = read_all(world + "/leveldat/level40.til");
  auto dat_seed = [&](std::uint8_t flags, const bytes& text) {
    return cat(cat({flags, std::uint8_t(text.size() & 255), std::uint8_t(text.size() >> 8)}, text), planes);
  };
  s.add("level_dat", "planes", dat_seed(0, dat));
  s.add("level_dat", "tiles_only", dat_seed(1, dat));
  s.add("level_dat", "zero_regions", dat_seed(0, zero));
  s.add("level_dat", "outside", dat_seed(0, text_bytes("..\\p.til\r\nx\r\ny\r\n99999\r\n2\r\n")));
  for (int id : {0, 7, 20}) {
    char name[64];
    std::snprintf(name, sizeof name, "/man_data/man%d.dat", id);
    s.add("roster", "man" + std::to_string(id), cat({std::uint8_t(id * 5)}, read_all(world + name)));
  }
  s.add("roster", "cut", cat({0x12}, cut(read_all(world + "/man_data/man1.dat"), 500)));

  // Saved state: a plain stream, a slot save expanded, the packed form, the
  // sub-maps and the settings file.
  const bytes restart = read_all(world + "/restart.map");
  s.ok = write_save_stream_seeds(s, world) && s.ok;
  // The packed form: a file itself (bit 0 clear), or edits to the slot
  // save's (see testfiles/file_edits.h): whole, a block cut short, a length one
  // more than its block holds, no end tag, a block that is not one.
  const file_base packed = fuzz_squeezed_base(world);
  s.ok = !packed.file.empty() && s.ok;
  s.add("squeezed", "runs", cat({0}, squeeze_bytes(restart.data(), 120000)));
  s.add("squeezed", "slot", {1});
  s.add("squeezed", "slot_cut", cat({1}, edit_cut(sq_block_1 + 1, 400)));
  s.add("squeezed", "slot_long_block", cat({1}, edit_add(sq_block_1, 1, 1)));
  s.add("squeezed", "slot_no_end", cat({1}, edit_cut(sq_end, 0)));
  s.add("squeezed", "slot_not_a_block", cat({1}, edit_overwrite(sq_block_1 + 2, 0, {'Q'})));
  s.ok = write_level_and_submap_seeds(s, work) && s.ok;
  s.add("settings", "defaults", encode_settings());
  s.add("settings", "short", cut(encode_settings(), 300));

  // The slot names and the hall of fame: a choice byte, the names file, the
  // hall's entries (one entry, one cut).
  const bytes names = read_all(world + "/saves/save.nme");
  bytes hall(340, 0);
  const char entry[] =
      "Rogers\0\0\0\0\0\0\0\0\0\0\0\0\0\0\x03\x05\xd2\x04"
      "25/12/97";
  std::memcpy(hall.data(), entry, sizeof entry);
  s.add("menu_files", "slots_and_hall", cat(cat({0x06}, names), hall));
  s.add("menu_files", "slots_only", cat({0x07}, names));
  s.add("menu_files", "cut", cat(cat({0x26}, cut(names, 390)), cut(hall, 50)));

  // Text files: markers, expansions, long lines, the end-of-file byte.
  s.add("text", "help",
        cat({0, 60}, text_bytes("Choisissez un objet dans la liste puis cliquez sur ^Acheter^ pour "
                                "l'acheter.\r\nLe fournisseur reprend les objets \xe0 moiti\xe9 prix.\r\n")));
  s.add("text", "names", cat({3, 40}, text_bytes("%0 demande un sauf-conduit \xe0 %1. %2, %3 et %4 attendent.\r\n")));
  s.add("text", "lines",
        cat({1, 255}, text_bytes("Kestrane~Version 1.0\r\nUn jeu.\r\n\x1A"
                                 "apr\xe8s la fin")));
  s.add("text", "long", cat({6, 10}, bytes(600, 'm')));

  // Wave headers: a preloaded effect as written for the game folder, then
  // the header variants the reader takes or refuses, on a few frames.
  const std::string sound = work + "/sound";
  s.ok = write_sound(sound) && s.ok;
  const bytes musket = read_all(sound + "/fx/FX_MUSK1.WAV");
  s.add("wave_header", "musket.wav", musket);
  s.add("wave_header", "cut.wav", cut(musket, 40));
  WaveRecipe w;
  w.frames = 32;
  w.content = WaveContent::ramp;
  s.add("wave_header", "mono16.wav", wave_file(w));
  WaveRecipe w8 = w;
  w8.bits = 8;
  w8.channels = 2;
  w8.rate = 11025;
  w8.riff_id = "riff";
  w8.wave_id = "wave";
  w8.data_id = "DATA";
  s.add("wave_header", "stereo8_lower.wav", wave_file(w8));
  WaveRecipe longer = w;
  longer.fmt_length = 18;
  longer.extra_id = "LIST";
  longer.extra_bytes = bytes(10, 'x');
  s.add("wave_header", "long_format_extra.wav", wave_file(longer));
  WaveRecipe claims = w;
  claims.data_length_field = 100000;
  s.add("wave_header", "claims_more.wav", wave_file(claims));

  s.ok = write_movie_seeds(dir) && s.ok;

  std::error_code ec;
  std::filesystem::remove_all(work, ec);
  if (!s.ok) std::fprintf(stderr, "ksn-gen: fuzz seeds incomplete in %s\n", dir.c_str());
  return s.ok;
}

}  // namespace gen
