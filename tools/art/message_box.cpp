// The message window's pictures, the fort's and a freed captive's texts,
// and the colour portraits of the roster characters.
#include "tools/art/message_box.h"

#include <string>

#include "tools/gen.h"
#include "tools/art/art.h"
#include "tools/art/canvas.h"
#include "tools/art/flags.h"
#include "tools/art/front_end.h"
#include "tools/art/graphics.h"

namespace gen {

namespace {

struct picture_info {
  const char* name;
  int height;
  bool french;
  bool flag;  // the side's flag left of the text
};

// The backgrounds at 400 x the heights of the kinds that show them.
constexpr picture_info pictures[] = {
    {"mbox.pcx", 200, false, true},  {"fmbox.pcx", 200, true, true},   {"mbox2.pcx", 160, false, true},
    {"fmbox2.pcx", 160, true, true}, {"mbox3.pcx", 168, false, false}, {"mbox4.pcx", 200, false, true},
    {"fmbox4.pcx", 200, true, true}, {"mbox5.pcx", 104, false, false}, {"mbox6.pcx", 176, false, false},
};

// The side's flag where the kinds that name a side leave room for a
// picture (left of their text), on its pole.
void side_flag(const canvas& c, int x0, int y0, bool french) {
  const int x1 = x0 + 120, y1 = y0 + 80;
  c.rect(x0 - 6, y0, x0 - 4, y1 + 10, ramp_wood + 2);
  side_flag_cloth(c, x0, y0, x1, y1, french);
  c.border(x0, y0, x1, y1, 1, ramp_wood + 1);
}

// Parchment in a double wooden border; the pictures of the kinds that
// choose a party or a side carry that side's flag at their upper left.
std::vector<std::uint8_t> box_picture(const picture_info& p) {
  const int w = message_box_picture_width, h = p.height;
  const std::uint8_t fill = std::uint8_t(p.french ? message_box_french_fill : message_box_fill);
  std::vector<std::uint8_t> px(std::size_t(w) * std::size_t(h), fill);
  const canvas c{px.data(), w, h};
  c.border(0, 0, w - 1, h - 1, 3, message_box_border);
  c.border(5, 5, w - 6, h - 6, 1, ramp_wood + 4);
  if (p.flag) side_flag(c, 24, 16, p.french);
  return px;
}

struct box_text_file {
  const char* name;
  const char* text;
};

// CR LF line ends and Windows-1252, as the game's texts.
const box_text_file texts[] = {
    {"pickup00.txt", "%1 a \xe9t\xe9 lib\xe9r\xe9 et se joint \xe0 vous.\r\n"},
    {"basemes1.txt", "Bienvenue au fort. Placez votre groupe.\r\n"},
    {"basemesn.txt",
     "Votre groupe part par le nord : suivez la route de la porte nord jusqu'au drapeau, au bord de la carte.\r\n"},
    {"basemese.txt",
     "Votre groupe part par l'est : suivez la route de la porte est jusqu'au drapeau, au bord de la carte.\r\n"},
    {"basemess.txt",
     "Votre groupe part par le sud : suivez la route de la porte sud jusqu'au drapeau, au bord de la carte.\r\n"},
    {"basemesw.txt",
     "Votre groupe part par l'ouest : suivez la route de la porte ouest jusqu'au drapeau, au bord de la carte.\r\n"},
};

// Frame r of the portrait sheet: the hero's bust in colour (the grey heads'
// in their colours) on a ground of colour mark_base + r, in a border, so
// that the roster id can be read from the ground.
bytes portrait_sheet() {
  const int w = 54, h = 60;
  bytes sheet(std::size_t(portrait_frames) * w * h, 0);
  for (int r = 0; r < portrait_frames; ++r) {
    std::uint8_t* f = sheet.data() + std::size_t(r) * w * h;
    hero_bust(canvas{f, w, h}, r, false, portrait_index(r));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (x < 2 || y < 2 || x >= w - 2 || y >= h - 2) f[y * w + x] = std::uint8_t(ramp_wood + 1);
  }
  return sheet;
}

}  // namespace

std::uint8_t portrait_index(int roster_id) { return std::uint8_t(mark_base + roster_id % (246 - mark_base)); }

bool write_message_box_art(const std::string& dir) {
  bool ok = true;
  const auto pal = picture_palette();
  for (const picture_info& p : pictures)
    ok = write_file(dir, std::string("pcx/") + p.name,
                    pcx_file(message_box_picture_width, p.height, box_picture(p), pal)) &&
         ok;
  for (const box_text_file& t : texts) ok = write_text(dir, t.name, t.text) && ok;
  ok = write_file(dir, "vgk/faces.vgk", portrait_sheet()) && ok;
  return ok;
}

}  // namespace gen
