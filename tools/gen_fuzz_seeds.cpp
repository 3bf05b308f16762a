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
#include "tools/gen_movies.h"
#include "tools/gen_images.h"
#include "tools/gen_wave.h"
#include "net/squeezed_file.h"
#include "app/folders.h"
#include "combat/projectiles.h"
#include "combat/smoke_puffs.h"
#include "world/map_planes.h"
#include "world/save_stream.h"
#include "world/settings.h"

namespace gen {

namespace {

// A file that cannot be opened gives an empty result here, not an error; passed on bare, it makes
// seed_writer::add record a failure.
bytes read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The head is taken by value and extended, so a braced list of choice bytes can be put before a
// file in one expression.
bytes cat(bytes head, const bytes& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// The length is clamped to the input, so asking for more than there is gives the whole of it. This
// also covers callers that subtract from a size: an unsigned difference that wraps becomes a huge
// count and is clamped too.
bytes cut(const bytes& b, std::size_t n) { return bytes(b.begin(), b.begin() + std::ptrdiff_t(std::min(n, b.size()))); }

bytes text_bytes(const char* s) { return bytes(s, s + std::strlen(s)); }

// A picture written by the library's own writer, as bytes.
bytes written(const std::string& work, const std::vector<std::uint16_t>& px, int w, int h, std::int32_t format,
              const std::vector<image_tag>& tags = {}) {
  // Each call reuses this one path, so the bytes must be read back before the next picture is
  // written.
  const std::string path = work + "/written";
  // The caller's tags are copied because the list needs an end tag; it is appended even when there
  // are no tags, and only the flag tells the writer whether to use them.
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
    // The old value of ok stands last so that an earlier failure does not stop this seed from
    // being written. An empty seed is a failure and leaves no file.
    ok = !b.empty() && write_file(dir, target + "/" + name, b) && ok;
  }
};

}  // namespace

namespace {

// The level in memory saved with gun smoke rising and every kind of
// projectile in flight, one near the map's edge and a rock pair, as a
// plain stream; the roster is read from the game folder `world`.
bytes in_flight_stream(const std::string& world) {
  // Smoke and projectiles are global, so both are emptied first, to keep earlier contents out of
  // the stream, and again at the end.
  clear_smoke_puffs();
  clear_projectiles();
  smoke_puffs[0] = smoke_puff{300, 400, 300, 398, 40, 1, 1, 0};
  smoke_puffs[1] = smoke_puff{0, 25, -10, 20, 165, 2, 0, 0};
  smoke_puffs[2] = smoke_puff{500, 500, 500, 500, 0, 3, 0, 0};
  // Kind 8 is left out because it goes in below as the upper half of the rock pair. These eleven
  // fill records 0 to 10.
  constexpr std::uint8_t kinds[] = {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 99};
  for (std::size_t i = 0; i < std::size(kinds); ++i) {
    projectile_record& p = projectile_records[i];
    p.kind = kinds[i];
    p.x = p.old_x = 200 + 25 * std::int32_t(i);
    p.y = p.old_y = 300;
    p.target_x = p.x + 150;
    p.target_y = p.y - 100;
    p.heading = std::int32_t(i % 16);
    p.source = std::int16_t(i < 3 ? 0 : 8 + i);
    p.speed_cut = std::uint8_t(i % 3);
    // Cells are 25 pixels wide, and adding 12 rounds to the nearest one. The first projectile, at
    // (200, 300), gets column 212 / 25 = 8 and row 312 / 25 = 12, so its cell is 12 * map_width +
    // 8.
    p.cell = (p.y + 12) / 25 * map_width + (p.x + 12) / 25;
    p.hit_flag = 1;
  }
  projectile_records[11] = projectile_records[3];
  projectile_records[11].x = 2;  // at the left edge, heading west
  projectile_records[11].heading = 4;
  projectile_records[20].kind = 7;  // a rock's shadow and its rock above it
  projectile_records[20].x = projectile_records[20].target_x = 400;
  projectile_records[20].y = 200;
  projectile_records[20].target_y = 350;
  // Copied only once the shadow's position and target are set, so the pair shares them; the rock
  // then differs in kind, source and bounce.
  projectile_records[21] = projectile_records[20];
  projectile_records[21].kind = 8;
  projectile_records[21].source = 60;  // its height
  projectile_records[21].bounce = 1;
  bytes image;
  // The encoder takes no folder argument, so the global game folder is pointed at the generated
  // world for this call and put back whether or not it succeeds.
  const std::string saved_folder = game_folder;
  game_folder = world;
  if (!encode_save_stream(0, image)) image.clear();
  game_folder = saved_folder;
  clear_smoke_puffs();
  clear_projectiles();
  return image;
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
  // Widens each 5-bit channel to 8 bits by a shift of 3 and reverses their order: bits 10-14 land
  // in the lowest byte. For example 0x7C00 becomes 0x0000F8 and 0x001F becomes 0xF80000.
  for (std::size_t i = 0; i < px.size(); ++i)
    rgb[i] = std::uint32_t((((px[i] >> 10) & 31) << 3) | ((((px[i] >> 5) & 31) << 3) << 8) | (((px[i] & 31) << 3) << 16));
  const bytes tga_bu = tga16_file(24, 12, px, tga_order::bottom_up, false);
  const bytes tga_rle = tga16_file(24, 12, px, tga_order::top_down, true);
  const bytes tga_rgb = tga24_file(24, 12, rgb, tga_order::bottom_up);
  const bytes bmp = written(work, px, 24, 12, IMAGE_BMP);
  // BMP rows are padded to a multiple of four bytes. Three pixels need that padding at 16 or 24
  // bits each, while the 24-pixel rows above do not.
  const bytes bmp_narrow = written(work, tga_pattern(3, 5, 4), 3, 5, IMAGE_BMP);
  const auto sheet = tga_pattern(64, 48, 5);
  // The sheet has room for 4 x 3 = 12 frames but declares 10, so its last row is only partly used.
  const bytes vgk = written(work, sheet, 64, 48, IMAGE_VGK,
                            {{IMAGE_TAG_FRAME_WIDTH, 16}, {IMAGE_TAG_FRAME_HEIGHT, 16}, {IMAGE_TAG_FRAME_COUNT, 10},
                             {IMAGE_TAG_FRAMES_PER_ROW, 4}});
  // As little-endian 16-bit numbers this begins 10, 16, 16, 4: the frame count, frame size and
  // frames per row tagged above. Change the two together.
  const bytes vgd = {10, 0, 16, 0, 16, 0, 4, 0, 0, 0};
  std::vector<std::vector<std::uint16_t>> frames;
  for (int i = 0; i < 5; ++i) frames.push_back(flf_pattern_frame(16, 12, i));
  const bytes flf = flf_file(16, 12, frames, {0, 1, 2, 64, 2});
  const bytes flf_packets = flf_file(16, 12, frames, {1, 1, 1, 1, 1});
  std::vector<std::uint16_t> font;
  const image_info font_info = font_glyph_sheet(font, 8, 8, 48);
  build_font_metrics(nullptr, &font_info);
  // Eighty cells of 8 pixels make the width of 640, so the 48 glyphs fit in a single row.
  const bytes sff = written(work, font, 640, font_info.height, IMAGE_SFF,
                            {{IMAGE_TAG_FRAME_WIDTH, 8}, {IMAGE_TAG_FRAME_HEIGHT, 8}, {IMAGE_TAG_FRAME_COUNT, 48},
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
  // The cut falls 100 bytes past the header, so the header is complete and the data behind it is
  // short.
  s.add("sff", "cut.sff", cut(sff, sff_header_size + 100));

  // The picture loader: placement choices, a position, then the file.
  s.add("pcx_picture", "origin", cat({0, 0, 0}, pcx_even));
  s.add("pcx_picture", "centred", cat({7, 0, 0}, pcx_odd));
  // As signed bytes, 0xFE and 0xFF are the position -2, -1.
  s.add("pcx_picture", "negative", cat({2 | 8, 0xFE, 0xFF}, pcx_even));
  s.add("pcx_picture", "cut", cat({3, 0, 0}, cut(pcx_even, 1000)));

  // load_image: extension, sidecar and placement in the first byte.
  s.add("load_image", "tga", cat({0}, tga_rle));
  s.add("load_image", "pcx_stretched", cat({1 | 0x10}, pcx_odd));
  // The low bits pick the extension, 2 being bmp, and the high half the placement. With 0x20 four
  // more bytes follow before the file; the seeds with other placements have none.
  s.add("load_image", "bmp_placed", cat({2 | 0x20, 0xF0, 0x04, 40, 30}, bmp));
  s.add("load_image", "flf_new_buffer", cat({3 | 0x30}, flf));
  s.add("load_image", "sff", cat({4}, sff));
  // The sidecar bit, 8, puts the sidecar's bytes between the choice byte and the picture.
  s.add("load_image", "vgk_sidecar", cat(cat({5 | 8}, vgd), vgk));
  s.add("load_image", "vgk_alone", cat({5 | 0x10}, bytes(40960, 7)));
  s.add("load_image", "raw", cat({6 | 0x20, 0, 0, 80, 60}, bytes(1280, 9)));

  // Levels and roster records as the game's writers leave them.
  const std::string world = work + "/world";
  // The level, roster, restart and slot files read below come from this step, so it has to run
  // before them.
  s.ok = make_dirs(world) && write_levels_and_roster(world) && s.ok;
  const bytes small = read_all(world + "/leveldat/level40.lev");
  const bytes fort = read_all(world + "/leveldat/basebr1.lev");
  s.add("level", "small", cat({0}, small));
  s.add("level", "keep_units", cat({1}, read_all(world + "/leveldat/level1.lev")));
  s.add("level", "fort", cat({2}, fort));
  s.add("level", "cut", cat({0}, cut(small, small.size() - 20000)));
  const bytes dat = text_bytes(".\\leveldat\\p.til\r\n.\\leveldat\\p.reg\r\n.\\leveldat\\p.hgt\r\n8\r\n6\r\n\r\n\x1A");
  const bytes zero = text_bytes(".\\leveldat\\p.til\r\n0\r\n.\\leveldat\\p.hgt\r\n8\r\n6\r\n");
  const bytes planes = read_all(world + "/leveldat/level40.til");
  auto dat_seed = [&](std::uint8_t flags, const bytes& text) {
    // The text's length goes in as two bytes, low one first, to mark where the planes begin. The
    // 63 bytes of dat give 63, 0; a text must stay below 65536 bytes.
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

  // Saved state: a plain stream, a slot save expanded, the packed form, a
  // cave map and the settings file.
  const bytes restart = read_all(world + "/restart.map");
  const bytes slot = read_all(world + "/saves/game0.sav");
  const bytes expanded = unsqueeze_bytes(slot.data(), slot.size());
  s.add("save_stream", "plain", cat({0}, restart));
  s.add("save_stream", "full", cat({3}, expanded));
  s.add("save_stream", "cut", cat({0}, cut(restart, restart.size() - 1000)));
  // in_flight_stream saves whatever level is in memory, so level1 is generated just before it and
  // the world cleared only afterwards.
  s.ok = write_generated_level(world, "level1") && s.ok;
  const bytes in_flight = in_flight_stream(world);
  // Tested here because the choice byte added below would make even a failed, empty stream look
  // like a seed to add.
  s.ok = !in_flight.empty() && s.ok;
  s.add("save_stream", "in_flight", cat({0}, in_flight));
  clear_generated_world();
  s.add("squeezed", "slot", slot);
  s.add("squeezed", "runs", squeeze_bytes(restart.data(), 120000));
  s.add("submap", "cave", cat({1}, read_all(world + "/leveldat/caves9.lev")));
  s.add("submap", "cut", cat({0}, cut(read_all(world + "/leveldat/caves15.lev"), 300000)));
  s.add("settings", "defaults", encode_settings());
  s.add("settings", "short", cut(encode_settings(), 300));

  // The slot names and the hall of fame: a choice byte, the names file, the
  // hall's entries (one entry, one cut).
  const bytes names = read_all(world + "/saves/save.nme");
  bytes hall(340, 0);
  // The name is padded with zeros to 20 bytes, and \xd2\x04 is 1234 with its low byte first. The
  // literal is split before the date because a hex escape would otherwise swallow the digits that
  // follow.
  const char entry[] = "Rogers\0\0\0\0\0\0\0\0\0\0\0\0\0\0\x03\x05\xd2\x04" "25/12/97";
  // sizeof copies all 33 bytes, closing zero included; strlen would stop at the first zero, after
  // 6.
  std::memcpy(hall.data(), entry, sizeof entry);
  s.add("menu_files", "slots_and_hall", cat(cat({0x06}, names), hall));
  s.add("menu_files", "slots_only", cat({0x07}, names));
  s.add("menu_files", "cut", cat(cat({0x26}, cut(names, 390)), cut(hall, 50)));

  // Text files: markers, expansions, long lines, the end-of-file byte.
  s.add("text", "help", cat({0, 60}, text_bytes("Choisissez un objet dans la liste puis cliquez sur ^Acheter^ pour "
                                                "l'acheter.\r\nLe fournisseur reprend les objets \xe0 moiti\xe9 prix.\r\n")));
  s.add("text", "names", cat({3, 40}, text_bytes("%0 demande un sauf-conduit \xe0 %1. %2, %3 et %4 attendent.\r\n")));
  // Text goes on after the 0x1A byte, so the seed has something behind the end mark.
  s.add("text", "lines", cat({1, 255}, text_bytes("Kestrane~Version 1.0\r\nUn jeu.\r\n\x1A" "apr\xe8s la fin")));
  s.add("text", "long", cat({6, 10}, bytes(600, 'm')));

  // Wave headers: a preloaded effect as written for the game folder, then
  // the header variants the reader takes or refuses, on a few frames.
  const std::string sound = work + "/sound";
  s.ok = write_sound(sound) && s.ok;
  const bytes musket = read_all(sound + "/fx/FX_MUSK1.WAV");
  s.add("wave_header", "musket.wav", musket);
  // A plain PCM header takes 44 bytes, so 40 end inside it and leave no samples.
  s.add("wave_header", "cut.wav", cut(musket, 40));
  WaveRecipe w;
  w.frames = 32;
  w.content = WaveContent::ramp;
  s.add("wave_header", "mono16.wav", wave_file(w));
  // The variants start as copies of w, so each differs from the plain file only in the fields set
  // on it.
  WaveRecipe w8 = w;
  w8.bits = 8;
  w8.channels = 2;
  w8.rate = 11025;
  w8.riff_id = "riff";
  w8.wave_id = "wave";
  w8.data_id = "DATA";
  s.add("wave_header", "stereo8_lower.wav", wave_file(w8));
  WaveRecipe longer = w;
  // The basic PCM format chunk is 16 bytes; 18 adds the two-byte extension size.
  longer.fmt_length = 18;
  longer.extra_id = "LIST";
  longer.extra_bytes = bytes(10, 'x');
  s.add("wave_header", "long_format_extra.wav", wave_file(longer));
  WaveRecipe claims = w;
  // The length field claims 100000 bytes although only 32 frames follow.
  claims.data_length_field = 100000;
  s.add("wave_header", "claims_more.wav", wave_file(claims));

  s.ok = write_movie_seeds(dir) && s.ok;

  std::error_code ec;
  // With the error code overload a failed clean-up neither throws nor changes the result.
  std::filesystem::remove_all(work, ec);
  if (!s.ok) std::fprintf(stderr, "ksn-gen: fuzz seeds incomplete in %s\n", dir.c_str());
  return s.ok;
}

}  // namespace gen
