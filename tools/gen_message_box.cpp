// The message window's pictures and texts, and the colour portraits of the
// roster characters.
#include "tools/gen_message_box.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "gfx/text.h"
#include "tools/gen.h"
#include "tools/gen_art.h"
#include "tools/gen_graphics.h"

namespace gen {

namespace {

constexpr int glyph_cell = 16;

struct picture_info {
  const char* name;
  int height;
  bool french;
};

// The backgrounds at 400 x the heights of the kinds that show them.
constexpr picture_info pictures[] = {
    {"mbox.pcx", 200, false},  {"fmbox.pcx", 200, true},   {"mbox2.pcx", 160, false},
    {"fmbox2.pcx", 160, true}, {"mbox3.pcx", 168, false},  {"mbox4.pcx", 200, false},
    {"fmbox4.pcx", 200, true}, {"mbox5.pcx", 104, false},  {"mbox6.pcx", 176, false},
};

// Texts in font 0 drawn from the generated font sheet, as the game would
// draw them: glyph by glyph at the glyph widths.
void draw_label(std::vector<std::uint8_t>& px, int w, int h, int x, int y, const char* text) {
  static const bytes sheet = font_sheet(glyph_cell, glyph_cell, 0, message_box_ink);
  for (const char* c = text; *c != 0; ++c) {
    const int code = static_cast<unsigned char>(*c);
    if (code >= 32) {
      const std::uint8_t* glyph = sheet.data() + std::size_t(code - 32) * glyph_cell * glyph_cell;
      for (int gy = 0; gy < glyph_cell; ++gy)
        for (int gx = 0; gx < glyph_cell; ++gx) {
          const std::uint8_t v = glyph[gy * glyph_cell + gx];
          if (v == 0 || x + gx < 0 || x + gx >= w || y + gy < 0 || y + gy >= h) continue;
          px[std::size_t(y + gy) * std::size_t(w) + std::size_t(x + gx)] = v;
        }
    }
    x += glyph_width(code, 0);
  }
}

// Plain and light, with a border and the picture's name in its bottom-left
// corner (the buttons take the bottom-right).
std::vector<std::uint8_t> box_picture(const picture_info& p) {
  const int w = message_box_picture_width, h = p.height;
  const std::uint8_t fill = std::uint8_t(p.french ? message_box_french_fill : message_box_fill);
  std::vector<std::uint8_t> px(std::size_t(w) * std::size_t(h), fill);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (x < 3 || y < 3 || x >= w - 3 || y >= h - 3) px[std::size_t(y) * std::size_t(w) + std::size_t(x)] = message_box_border;
  draw_label(px, w, h, 8, h - 20, p.name);
  return px;
}

struct box_text_file {
  const char* name;
  const char* text;
};

// CR LF line ends and Windows-1252, as the game's texts.
const box_text_file texts[] = {
    // Wraps twice at the quit question's 360 pixels.
    {"exitgame.txt", "Voulez-vous vraiment quitter la partie en cours ? Tout ce qui n'a pas \xe9t\xe9 "
                     "enregistr\xe9 sera perdu, et vos hommes attendront votre retour au fort.\r\n"},
    {"explos.txt", "Allumer la m\xe8" "che de la charge ?\r\n"},
    {"tut9a.txt", "%1 vous rejoint pour l'apprentissage.\r\n"},
    {"tut9b.txt", "%1 vous montre comment tirer.\r\n"},
    {"tut13a.txt", "%1 conna\xeet les bois.\r\n"},
    {"tut15a.txt", "%1 se joint \xe0 vous pour la derni\xe8re \xe9tape.\r\n"},
    {"pickup00.txt", "%1 a \xe9t\xe9 lib\xe9r\xe9 et se joint \xe0 vous.\r\n"},
    {"basemes1.txt", "Bienvenue au fort. Placez votre groupe.\r\n"},
    {"basemesn.txt", "Votre groupe part par le nord : suivez la route de la porte nord jusqu'au drapeau, au bord de la carte.\r\n"},
    {"basemese.txt", "Votre groupe part par l'est : suivez la route de la porte est jusqu'au drapeau, au bord de la carte.\r\n"},
    {"basemess.txt", "Votre groupe part par le sud : suivez la route de la porte sud jusqu'au drapeau, au bord de la carte.\r\n"},
    {"basemesw.txt", "Votre groupe part par l'ouest : suivez la route de la porte ouest jusqu'au drapeau, au bord de la carte.\r\n"},
};

bool write_text(const std::string& dir, const std::string& name, const std::string& text) {
  return write_file(dir, "textfren/" + name, bytes(text.begin(), text.end()));
}

// Numbered texts: the name and text formats take the number.
bool write_numbered(const std::string& dir, const char* name, const char* text, int first, int last) {
  bool ok = true;
  for (int i = first; i <= last; ++i) {
    char n[48], t[256];
    std::snprintf(n, sizeof n, name, i);
    std::snprintf(t, sizeof t, text, i);
    ok = write_text(dir, n, t) && ok;
  }
  return ok;
}

// Frame r of the portrait sheet: a face of colour mark_base + r on a border,
// so that the roster id can be read from any pixel inside.
bytes portrait_sheet() {
  const int w = 54, h = 60;
  bytes sheet(std::size_t(portrait_frames) * w * h, 0);
  for (int r = 0; r < portrait_frames; ++r) {
    std::uint8_t* f = sheet.data() + std::size_t(r) * w * h;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const bool border = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
        f[y * w + x] = border ? std::uint8_t(ramp_wood + 1) : portrait_index(r);
      }
  }
  return sheet;
}

}  // namespace

std::uint8_t portrait_index(int roster_id) { return std::uint8_t(mark_base + roster_id % (246 - mark_base)); }

bool write_message_box_art(const std::string& dir) {
  bool ok = true;
  const auto pal = picture_palette();
  for (const picture_info& p : pictures)
    ok = write_file(dir, std::string("pcx/") + p.name, pcx_file(message_box_picture_width, p.height, box_picture(p), pal)) && ok;
  for (const box_text_file& t : texts) ok = write_text(dir, t.name, t.text) && ok;
  ok = write_numbered(dir, "object%d.txt", "Objet %d : une aide sur cet objet.\r\n", 0, 63) && ok;
  ok = write_numbered(dir, "speech%d.txt", "Un messager apporte des nouvelles (niveau %d).\r\n", 0, 36) && ok;
  ok = write_numbered(dir, "tut%d.txt", "Apprentissage, \xe9tape %d.\r\n", 0, 25) && ok;
  ok = write_numbered(dir, "pickup%d.txt", "%%1 (personnage %d) se joint \xe0 votre groupe.\r\n", 0, 62) && ok;
  ok = write_file(dir, "vgk/faces.vgk", portrait_sheet()) && ok;
  return ok;
}

}  // namespace gen
