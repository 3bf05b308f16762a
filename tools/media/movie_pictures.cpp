// The movie screen's pictures and fonts, the intro (--intro) and the movie
// reader's fuzz seeds.
#include "tools/gen.h"
#include "tools/art/art.h"
#include "tools/art/graphics.h"
#include "tools/media/movies.h"

namespace gen {

namespace {

// An 800 x 600 picture of one index with a band of another across its top
// (rows 0 to 7).
std::vector<std::uint8_t> plain_picture(std::uint8_t fill, std::uint8_t band) {
  std::vector<std::uint8_t> p(800 * 600, fill);
  for (std::size_t i = 0; i < 800 * 8; ++i) p[i] = band;
  return p;
}

// The book's frame: a 12-pixel border round the movie's place, transparent
// elsewhere.
std::vector<std::uint16_t> book_frame() {
  std::vector<std::uint16_t> p(800 * 600, 0x8000);
  const int x0 = book_frame_x - 12, y0 = book_frame_y - 12;
  const int x1 = book_frame_x + book_frame_w + 12, y1 = book_frame_y + book_frame_h + 12;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const bool inside = x >= book_frame_x && x < book_frame_x + book_frame_w && y >= book_frame_y &&
                          y < book_frame_y + book_frame_h;
      if (!inside) p[std::size_t(y) * 800 + std::size_t(x)] = std::uint16_t((20 << 10) | (12 << 5) | 4);
    }
  return p;
}

}  // namespace

bool write_movie_pictures(const std::string& dir) {
  const auto pal = picture_palette();
  // The black backgrounds are black whole, in black_index as pcx/black.pcx
  // is: the view stays black under every picture's palette, and a movie's
  // stands alone until the movie's first frame.
  struct picture {
    const char* name;
    std::uint8_t fill, band;
  };
  static constexpr picture pictures[] = {
      {"avi/black.pcx", black_index, black_index},         {"avi/blacked.pcx", black_index, black_index},
      {"avi/blackst.pcx", black_index, black_index},       {"avi/blackend.pcx", black_index, black_index},
      {"avi/ksn_pag3.pcx", ramp_ochre + 6, ramp_wood + 2}, {"avi/ksn_book.pcx", ramp_wood + 3, ramp_wood + 6},
  };
  bool ok = true;
  for (const picture& p : pictures)
    ok = write_file(dir, p.name, pcx_file(800, 600, plain_picture(p.fill, p.band), pal)) && ok;
  ok = write_file(dir, "tga/framed.tga", tga16_file(800, 600, book_frame(), tga_order::bottom_up, true)) && ok;
  ok = write_file(dir, "vgk/AVIFONT.vgk", font_sheet(20, 31, 4, avifont_ink)) && ok;
  ok = write_file(dir, "vgk/AVIFONTs.vgk", font_sheet(16, 16, 0, avifonts_ink)) && ok;
  return ok;
}

bool write_intro_picture(const std::string& dir) {
  return write_file(dir, "avi/orvane.pcx",
                    pcx_file(800, 600, plain_picture(publisher_index, ramp_grey + 7), picture_palette()));
}

bool write_intro(const std::string& dir) {
  bool ok = write_intro_picture(dir);
  for (const game_movie& m : game_movies()) ok = write_movie(dir, m.name) && ok;
  return ok;
}

bool write_movie_seeds(const std::string& dir) {
  bool ok = true;
  const auto add = [&](const char* name, const movie_recipe& s) {
    const std::vector<std::uint8_t> b = movie_file(s);
    ok = !b.empty() && write_file(dir, std::string("movie/") + name, b) && ok;
    return b;
  };
  // Short forms of the game's kinds.
  movie_recipe m;
  m.width = 32;
  m.height = 24;
  m.frames = 3;
  m.video = movie_video::msvideo1;
  m.sound = movie_sound::ima_adpcm;
  m.sound_rate = 22050;
  const std::vector<std::uint8_t> logo = add("msvideo1_ima.avi", m);
  m.video = movie_video::cinepak;
  m.sound = movie_sound::ms_adpcm;
  add("cinepak_ms.avi", m);
  m.video = movie_video::raw16;
  m.sound = movie_sound::pcm_u8;
  m.sound_rate = 11025;
  add("raw16_pcm.avi", m);
  m.video = movie_video::raw8;
  add("raw8_pcm.avi", m);
  // The hostile kinds.
  if (!logo.empty()) {
    const std::vector<std::uint8_t> cut(logo.begin(), logo.begin() + std::ptrdiff_t(logo.size() * 2 / 3));
    ok = write_file(dir, "movie/cut.avi", cut) && ok;
  }
  movie_recipe h = m;
  h.video = movie_video::raw16;
  h.width = 70000;
  h.height = 70000;
  h.header_only = true;
  add("huge_frame.avi", h);
  h = m;
  h.rate = 0;
  add("rate0.avi", h);
  // A time unit of tens of millions of ticks: the rate's checks must not
  // overflow a 32-bit product.
  h = m;
  h.scale = 79257812;
  h.ticks = 792578121;  // about 10 a second, a fraction that does not reduce
  add("huge_time_unit.avi", h);
  h = m;
  h.video = movie_video::raw16;
  h.fourcc = "XQ42";
  add("unknown_codec.avi", h);
  h = m;
  h.no_video = true;
  add("no_video.avi", h);
  h = m;
  h.sound_channels = 0;
  add("sound_0_channels.avi", h);
  h = m;
  h.palette_entries = 300;
  add("palette_300.avi", h);
  return ok;
}

}  // namespace gen
