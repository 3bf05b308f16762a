// FLF encoder, font sheets and the image library's sample files.
#include "tools/art/images.h"

#include <algorithm>
#include <map>

#include "gfx/image_writers.h"
#include "gfx/sff_font.h"
#include "tools/gen.h"

namespace gen {

namespace {

// Low byte first on any host; bits above the lowest 16 are dropped.
void put16(bytes& b, std::uint32_t v) {
  b.push_back(std::uint8_t(v & 255));
  b.push_back(std::uint8_t((v >> 8) & 255));
}
void image_put32(bytes& b, std::uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

// Runs of equal pixels and stretches of literals, as chunk type 1 codes them.
bytes packets_chunk(const std::vector<std::uint16_t>& f) {
  // The packet count stands ahead of the packets but is known only after coding, so they gather in
  // body first. A, A, B, B, B gives two packets: 0x2002, A, A and then 3, B.
  bytes data;
  std::uint32_t packets = 0;
  bytes body;
  std::size_t i = 0;
  while (i < f.size()) {
    std::size_t run = 1;
    while (i + run < f.size() && run < 0x1FFF && f[i + run] == f[i]) ++run;
    // A pair takes four bytes either way, so only three or more equal pixels become a run. A run's
    // count word stays below 0x2000, the bit that marks literals; hence the cap of 0x1FFF on both
    // lengths.
    if (run > 2) {
      put16(body, std::uint32_t(run));
      put16(body, f[i]);
      i += run;
    } else {
      // The pixel at i starts no run of three, so it is taken unchecked, and each pass moves on.
      // The stretch ends just before three equal pixels, leaving them to the next run packet.
      std::size_t lit = 1;
      while (i + lit < f.size() && lit < 0x1FFF &&
             !(i + lit + 2 < f.size() && f[i + lit] == f[i + lit + 1] && f[i + lit] == f[i + lit + 2]))
        ++lit;
      put16(body, std::uint32_t(0x2000 | lit));
      for (std::size_t k = 0; k < lit; ++k) put16(body, f[i + k]);
      i += lit;
    }
    ++packets;
  }
  image_put32(data, packets);
  data.insert(data.end(), body.begin(), body.end());
  return data;
}

// Skips over unchanged pixels and copies of changed ones (chunk type 2).
bytes skip_copy_chunk(const std::vector<std::uint16_t>& before, const std::vector<std::uint16_t>& f) {
  // before must hold at least as many pixels as f. With before 1 1 1 1 1 and f 1 2 2 1 1 the only
  // packet is skip 1, count 2, pixels 2 2; the unchanged tail is left out.
  bytes body;
  std::uint32_t packets = 0;
  std::size_t i = 0;
  while (i < f.size()) {
    std::size_t skip = 0;
    while (i + skip < f.size() && skip < 0xFFFF && f[i + skip] == before[i + skip]) ++skip;
    i += skip;
    std::size_t count = 0;
    while (i + count < f.size() && count < 0xFFFF && f[i + count] != before[i + count]) ++count;
    if (count == 0 && i == f.size()) break;  // nothing changed up to the end
    // A count of 0 can be written here: a skip stopped at 0xFFFF may end on a pixel that is still
    // unchanged, and the next packet carries on from there.
    put16(body, std::uint32_t(skip));
    put16(body, std::uint32_t(count));
    for (std::size_t k = 0; k < count; ++k) put16(body, f[i + k]);
    i += count;
    ++packets;
  }
  bytes data;
  put16(data, packets);
  data.insert(data.end(), body.begin(), body.end());
  return data;
}

}  // namespace

bytes flf_file(int fw, int fh, const std::vector<std::vector<std::uint16_t>>& frames, const std::vector<int>& types) {
  bytes b = {'F', 'L', 'F', 0};
  put16(b, 0);
  put16(b, std::uint32_t(frames.size()));
  put16(b, std::uint32_t(fw));
  put16(b, std::uint32_t(fh));
  image_put32(b, 0);
  // A first frame of type 2 is compared with this fill: its pixels equal to 0x8000 are skipped,
  // the others copied.
  std::vector<std::uint16_t> before(std::size_t(fw) * std::size_t(fh), 0x8000);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const std::vector<std::uint16_t>& f = frames[i];
    const int type = i < types.size() ? types[i] : 0;
    bytes data;
    bool palette = false;
    if (type == 0) {
      for (std::uint16_t p : f) put16(data, p);
    } else if (type == 1) {
      data = packets_chunk(f);
    } else if (type == 2) {
      data = skip_copy_chunk(before, f);
    } else if (type == 64) {
      // Colours are numbered in order of first appearance. The table is filled up to 256 words, so
      // the indices start 512 bytes into the data; a colour past the 256th gets index 0.
      std::map<std::uint16_t, std::uint8_t> index;
      std::vector<std::uint16_t> colours;
      for (std::uint16_t p : f)
        if (!index.count(p) && colours.size() < 256) {
          index[p] = std::uint8_t(colours.size());
          colours.push_back(p);
        }
      colours.resize(256, 0);
      for (std::uint16_t c : colours) put16(data, c);
      for (std::uint16_t p : f) data.push_back(index.count(p) ? index[p] : 0);
      palette = true;
    }
    // A twelve-byte header goes before each chunk: four zeros, type, palette flag, a zero word and
    // the data's length in bytes.
    for (int k = 0; k < 4; ++k) b.push_back(0);
    b.push_back(std::uint8_t(type));
    b.push_back(palette ? 1 : 0);
    put16(b, 0);
    image_put32(b, std::uint32_t(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    // Kept after every type, since a type 2 frame may follow any other.
    before = f;
  }
  return b;
}

std::vector<std::uint16_t> flf_pattern_frame(int fw, int fh, int i) {
  std::vector<std::uint16_t> f(std::size_t(fw) * std::size_t(fh));
  for (int y = 0; y < fh; ++y)
    for (int x = 0; x < fw; ++x) {
      // The square's colour holds i, so its pixels change even where it overlaps its last place.
      // From frame 1 to 2 at width 40, each of six rows changes in columns 3 to 9: type 2 skips 83
      // pixels, then 33 between rows.
      const bool square = x >= 2 + i && x < 8 + i && y >= 2 && y < 8;
      f[std::size_t(y * fw + x)] = square ? std::uint16_t(0x7C00 | (i & 31))
                                          : std::uint16_t((((y / 2) & 31) << 5) | ((x / 4) & 31));
    }
  return f;
}

image_info font_glyph_sheet(std::vector<std::uint16_t>& sheet, int cw, int ch, int count) {
  // cw must lie between 1 and 640, or a division by zero follows. For 128 glyphs of 16 x 16 this
  // gives 40 a row and a height of 3 * 16 + 32 = 80, of which the glyphs fill 64.
  const int per_row = 640 / cw;
  const int h = (count / per_row) * ch + 2 * ch;
  sheet.assign(std::size_t(640) * std::size_t(h), 0x3E0);
  for (int i = 1; i < count; ++i) {  // frame 0 is the space
    const int code = i + 32;
    const int x0 = (i % per_row) * cw, y0 = (i / per_row) * ch;
    // The ink's width varies with the code: code 65 fills columns 2 to 9. The limit cw - 1 keeps
    // it out of the next cell.
    for (int r = 3; r <= ch - 3; ++r)
      for (int c = 2; c <= std::min(8 + code % 8, cw - 1); ++c) {
        const int g = 10 + r % 10;  // greys that give glyph bytes below 200
        sheet[std::size_t((y0 + r) * 640 + x0 + c)] = std::uint16_t(g | (g << 5) | (g << 10));
      }
  }
  image_info info;
  info.width = 640;
  info.height = h;
  info.bits_per_pixel = 16;
  // The caller must keep the sheet alive and unresized while it uses this description.
  info.pixels = sheet.data();
  info.frame_width = cw;
  info.frame_height = ch;
  info.frame_count = count;
  info.frames_per_row = per_row;
  return info;
}

bool write_image_samples(const std::string& dir) {
  const std::string images = dir + "/images/";
  if (!make_dirs(images)) return false;
  bool ok = true;
  // A picture as BMP and as TGA, and the same pixels as a raw dump.
  const std::vector<std::uint16_t> pic = tga_pattern(97, 41, 8);
  // Each call stands before "&& ok", so one failure does not stop the later files from being
  // written. At 97 pixels a BMP row needs padding at 16 or 24 bits a pixel.
  ok = save_image(pic.data(), 97, 41, (images + "picture.bmp").c_str(), 0, IMAGE_BMP, 0, nullptr) && ok;
  ok = save_image(pic.data(), 97, 41, (images + "picture.tga").c_str(), 0, IMAGE_TGA, 0, nullptr) && ok;
  // The dump has a pattern of its own, 320 x 60, and no header: 38400 bytes.
  const std::vector<std::uint16_t> raw = tga_pattern(320, 60, 9);
  bytes raw_bytes;
  for (std::uint16_t p : raw) {
    raw_bytes.push_back(std::uint8_t(p & 255));
    raw_bytes.push_back(std::uint8_t(p >> 8));
  }
  ok = write_file(dir, "images/dump.raw", raw_bytes) && ok;

  // A sheet of 30 frames of 50 x 40, 12 a row, with its geometry.
  const std::vector<std::uint16_t> sheet = tga_pattern(640, 160, 10);
  image_info geometry;
  const image_tag settings[] = {{IMAGE_TAG_FRAME_WIDTH, 50},        {IMAGE_TAG_FRAME_HEIGHT, 40},
                                {IMAGE_TAG_FRAME_COUNT, 30},        {IMAGE_TAG_FRAMES_PER_ROW, 12},
                                {IMAGE_TAG_SETTINGS, 0, &geometry}, {IMAGE_TAG_END, 0}};
  // The settings tag passes geometry's address, and nothing else here sets it, so this save must
  // come before save_vgk_geometry.
  ok = save_image(sheet.data(), 640, 160, (images + "sheet.vgk").c_str(), 0, IMAGE_VGK, IMAGE_WITH_TAGS, settings) &&
       ok;
  ok = save_vgk_geometry((images + "sheet.vgd").c_str(), geometry) && ok;

  // A 16 x 16 font of 128 glyphs.
  std::vector<std::uint16_t> font;
  // font_info points into font, which must stay unchanged until the save below; the tags repeat
  // its layout, 640 / 16 = 40 glyphs a row.
  const image_info font_info = font_glyph_sheet(font, 16, 16, 128);
  ok = build_font_metrics(nullptr, &font_info) && ok;
  const image_tag glyphs[] = {{IMAGE_TAG_FRAME_WIDTH, 16},
                              {IMAGE_TAG_FRAME_HEIGHT, 16},
                              {IMAGE_TAG_FRAME_COUNT, 128},
                              {IMAGE_TAG_FRAMES_PER_ROW, 40},
                              {IMAGE_TAG_END, 0}};
  ok = save_image(font.data(), 640, font_info.height, (images + "font.sff").c_str(), 0, IMAGE_SFF, IMAGE_WITH_TAGS,
                  glyphs) &&
       ok;

  // An animation using every chunk type.
  std::vector<std::vector<std::uint16_t>> anim;
  for (int i = 0; i < 6; ++i) anim.push_back(flf_pattern_frame(40, 30, i));
  // Frame 4 is coded as changes from frame 3, which goes through a palette. A frame has at most
  // 151 colours (15 x 10 of the gradient and the square's), so the palette loses none.
  ok = write_file(dir, "images/anim.flf", flf_file(40, 30, anim, {0, 1, 2, 64, 2, 1})) && ok;
  return ok;
}

}  // namespace gen
