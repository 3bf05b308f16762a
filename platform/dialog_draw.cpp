// Drawing of the layer's dialogs over the desktop, after the windows and
// before the message boxes: grey 191, 191, 191 with the desktop's frame and
// caption, and each item as the desktop's standard controls look.
#include <algorithm>
#include "platform/dialog_internal.h"

namespace plat::wm {
namespace {

// The three parts are shifted into 0xRRGGBB without masking, so each must lie in 0 to 255 or it
// spills into its neighbour. For example 191, 191, 191 gives 0xBFBFBF.
constexpr std::uint32_t dialog_draw_rgb(int r, int g, int b) {
  return (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | std::uint32_t(b);
}
constexpr std::uint32_t kGrey = dialog_draw_rgb(191, 191, 191), kWhite = dialog_draw_rgb(255, 255, 255), kBlack = 0,
                        kShadow = dialog_draw_rgb(128, 128, 128);
constexpr std::uint32_t kSelected = dialog_draw_rgb(0, 0, 128), kDisabledText = dialog_draw_rgb(128, 128, 128);

// Rectangles that do not overlap come out inverted rather than zeroed: spans 0 to 10 and 20 to 30
// give left 20, right 10.
Rect meet(const Rect& a, const Rect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// Carries the target buffer, its size and the clip into each drawing call, so the item code need
// not repeat them. The buffer belongs to the caller.
struct Canvas {
  std::uint32_t* out;
  int w, h;
  Rect clip;
  void fill(const Rect& r, std::uint32_t c) const { fill_rgb(out, w, h, r, c, clip); }
  // One-pixel edges lying just inside r. The bottom and right edges are drawn last and so own the
  // top-right and bottom-left corner pixels. Light tl with dark br looks raised, the reverse
  // sunken.
  void frame(const Rect& r, std::uint32_t tl, std::uint32_t br) const {
    fill(Rect{r.left, r.top, r.right, r.top + 1}, tl);
    fill(Rect{r.left, r.top, r.left + 1, r.bottom}, tl);
    fill(Rect{r.left, r.bottom - 1, r.right, r.bottom}, br);
    fill(Rect{r.right - 1, r.top, r.right, r.bottom}, br);
  }
  void text(int x, int y, const std::string& s, std::uint32_t c, const Rect& within, bool bold = false) const {
    const Rect r = meet(within, clip);
    draw_text_rgb(out, w, h, x, y, s, c, bold, &r);
  }
};

Rect shrink(const Rect& r, int n) { return Rect{r.left + n, r.top + n, r.right - n, r.bottom - n}; }

// Any negative paper counts as unset, which leaves 0x000000 usable as a real black.
std::uint32_t paper_of(const DlgItemState& s) { return s.item.paper >= 0 ? std::uint32_t(s.item.paper) : kWhite; }

// Words wrapped to the item's width, lines broken at '\n' too.
void draw_wrapped(const Canvas& c, const Rect& r, const std::string& text, std::uint32_t colour) {
  const int lh = text_height();
  int y = r.top;
  std::string line;
  // An empty line still advances y, so two '\n' in a row leave a blank line.
  auto flush = [&] {
    c.text(r.left, y, line, colour, r);
    y += lh;
    line.clear();
  };
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '\n') {
      flush();
      ++i;
      continue;
    }
    size_t end = text.find_first_of(" \n", i);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(i, end - i);
    // A word takes one following space with it, so joining words needs no separator. Where the
    // text begins with a space or has several, the word is just that space, which keeps i moving
    // forward.
    if (end < text.size() && text[end] == ' ') word += ' ', ++end;
    // The break comes before the word that would overflow. A single word wider than the item still
    // goes on a line of its own and is cut at the item's edge.
    if (!line.empty() && text_width(line + word, false) > r.width()) flush();
    line += word;
    i = end;
  }
  if (!line.empty()) flush();
}

// Only rows that fit whole are drawn. The first starts two pixels below box.top, the same offset
// list_press subtracts to turn a click into a row; change both together.
void draw_rows(const Canvas& c, const Rect& box, const DlgItemState& s, int first, bool enabled) {
  int y = box.top + 2;
  for (int row = first; row < int(s.rows.size()) && y + kDlgRowHeight <= box.bottom; ++row, y += kDlgRowHeight) {
    const Rect band{box.left + 2, y, box.right - 2, y + kDlgRowHeight};
    const bool sel = row == s.selection;
    if (sel) c.fill(band, kSelected);
    // Disabled wins over selected: the chosen row of a disabled list keeps its dark band but has
    // grey text.
    c.text(band.left + 2, y + 1, s.rows[size_t(row)].text, !enabled ? kDisabledText : sel ? kWhite : kBlack, band);
  }
}

void draw_item(const Canvas& c, const Dialog* d, const DlgItemState& s) {
  const Rect r = item_desktop_rect(d, s);
  const std::uint32_t ink = s.enabled ? kBlack : kDisabledText;
  const bool focused = d->focus == s.item.id;
  switch (s.item.kind) {
    case DlgItemKind::text: draw_wrapped(c, r, s.item.text, ink); break;
    case DlgItemKind::frame: {
      const int lh = text_height();
      // With a caption the line starts half a text height lower, so it runs behind the middle of
      // the letters: a text height of 16 moves it down 8.
      const Rect line{r.left, r.top + (s.item.text.empty() ? 0 : lh / 2), r.right, r.bottom};
      c.frame(line, kShadow, kWhite);
      // The second frame, one pixel in and with the colours swapped, turns the line into an
      // engraved groove.
      c.frame(shrink(line, 1), kWhite, kShadow);
      if (!s.item.text.empty()) {
        // Grey covers the groove behind the caption, with two pixels to spare on each side of the
        // text.
        const Rect label{r.left + 6, r.top, r.left + 10 + text_width(s.item.text, false), r.top + lh};
        c.fill(label, kGrey);
        c.text(label.left + 2, r.top, s.item.text, ink, label);
      }
      break;
    }
    case DlgItemKind::button: {
      const bool pressed = d->pressed == s.item.id;
      Rect b = r;
      // The black ring takes one pixel from each side of the face, so everything below works from
      // b and not from r.
      if (s.item.default_button || focused) {
        c.frame(b, kBlack, kBlack);
        b = shrink(b, 1);
      }
      c.fill(b, kGrey);
      c.frame(b, pressed ? kBlack : kWhite, pressed ? kWhite : kBlack);
      c.frame(shrink(b, 1), kGrey, pressed ? kGrey : kShadow);
      const int lh = text_height();
      // The caption moves one pixel right and down while pressed, along with the swapped edge
      // colours.
      const int tx = b.left + (b.width() - text_width(s.item.text, false)) / 2 + (pressed ? 1 : 0);
      c.text(tx, b.top + (b.height() - lh) / 2 + (pressed ? 1 : 0), s.item.text, ink, b);
      break;
    }
    case DlgItemKind::check: {
      const int lh = text_height();
      // A 13-pixel square centred in the item's height: in an item 17 high it starts 2 below the
      // top.
      const Rect box{r.left, r.top + (r.height() - 13) / 2, r.left + 13, r.top + (r.height() - 13) / 2 + 13};
      c.fill(box, s.check == 2 ? kGrey : kWhite);
      c.frame(box, kShadow, kWhite);
      if (s.check != 0) {
        const std::uint32_t mark = s.check == 2 ? kShadow : ink;
        // Two diagonals make a cross seven pixels wide, from 3,3 to 9,9 and from 9,3 to 3,9,
        // centred on pixel 6,6 of the box.
        for (int i = 3; i < 10; ++i) {
          c.fill(Rect{box.left + i, box.top + i, box.left + i + 1, box.top + i + 1}, mark);
          c.fill(Rect{box.left + 12 - i, box.top + i, box.left + 13 - i, box.top + i + 1}, mark);
        }
      }
      c.text(r.left + 18, r.top + (r.height() - lh) / 2, s.item.text, ink, r);
      break;
    }
    case DlgItemKind::list:
      c.fill(r, paper_of(s));
      c.frame(r, kShadow, kWhite);
      c.frame(shrink(r, 1), kBlack, kGrey);
      draw_rows(c, r, s, s.top_row, s.enabled);
      break;
    case DlgItemKind::combo: {
      c.fill(r, kWhite);
      c.frame(r, kShadow, kWhite);
      const Rect arrow{r.right - 17, r.top + 2, r.right - 2, r.bottom - 2};
      c.fill(arrow, kGrey);
      c.frame(arrow, kWhite, kBlack);
      // The arrow button is 15 wide, so the four bars are 7, 5, 3 and 1 pixels, a triangle
      // pointing down.
      for (int i = 0; i < 4; ++i)
        c.fill(Rect{arrow.left + 4 + i, arrow.top + 5 + i, arrow.right - 4 - i, arrow.top + 6 + i}, ink);
      // With no selection (-1), or one beyond the rows, the field stays blank instead of indexing
      // outside them.
      if (s.selection >= 0 && s.selection < int(s.rows.size())) {
        const Rect field{r.left + 2, r.top + 2, arrow.left - 1, r.bottom - 2};
        c.text(field.left + 2, field.top + 1, s.rows[size_t(s.selection)].text, ink, field);
      }
      break;
    }
    case DlgItemKind::edit: {
      c.fill(r, paper_of(s));
      c.frame(r, kShadow, kWhite);
      c.frame(shrink(r, 1), kBlack, kGrey);
      const Rect field = shrink(r, 3);
      // The end of a long line stays in view.
      std::string shown = s.item.text;
      while (!shown.empty() && text_width(shown, false) > field.width() - 4) shown.erase(0, 1);
      // The band follows the visible part of the text, not the full string, since leading bytes
      // may have been dropped to fit.
      if (s.select_all && !shown.empty())
        c.fill(Rect{field.left, field.top, field.left + text_width(shown, false) + 2, field.bottom}, kSelected);
      c.text(field.left + 1, field.top, shown, s.select_all ? kWhite : ink, field);
      // The caret shows only where typing would land, and not while the whole text is selected.
      // The four pixels held back when trimming leave room for it at the right end.
      if (focused && d->active && !s.select_all) {
        const int x = field.left + 1 + text_width(shown, false);
        c.fill(Rect{x, field.top, x + 1, field.top + text_height()}, kBlack);
      }
      break;
    }
  }
}

// The list hangs from the item's bottom edge and keeps one row's height when empty. Its size must
// match dropped_rect, or clicks would land on rows other than those shown.
void draw_dropped(const Canvas& c, const Dialog* d, const DlgItemState& s) {
  const Point o = dialog_client_origin(d);
  const Rect r{o.x + s.item.rect.left, o.y + s.item.rect.bottom, o.x + s.item.rect.right,
               o.y + s.item.rect.bottom + std::max(1, int(s.rows.size())) * kDlgRowHeight + 2};
  c.fill(r, kWhite);
  c.frame(r, kBlack, kBlack);
  // draw_rows starts two pixels down, so passing top - 1 puts the first row right under the
  // one-pixel border. The box is tall enough for all rows, hence no scrolling from row 0.
  draw_rows(c, Rect{r.left, r.top - 1, r.right, r.bottom}, s, 0, true);
}

}  // namespace

void draw_dialogs_rgb(std::uint32_t* out, int w, int h) {
  const Canvas c{out, w, h, Rect{0, 0, w, h}};
  for (const Dialog* d : dialog_stack()) {
    // Ended dialogs may still be in the stack and are passed over; those with a host are drawn by
    // draw_window_dialogs_rgb.
    if (d->done || d->host != nullptr) continue;
    const Rect& r = d->rect;
    c.fill(r, kGrey);
    c.frame(r, kGrey, kBlack);
    c.frame(shrink(r, 1), kWhite, kShadow);
    if (!d->popup) {
      // The caption text is clipped 20 pixels short of the band's right end so that a long one
      // does not run under the close box.
      const Rect band{r.left + kDlgFrame, r.top + kDlgFrame, r.right - kDlgFrame, r.top + kDlgFrame + kDlgCaption - 1};
      c.fill(band, d->active ? kSelected : kShadow);
      c.text(band.left + 4, band.top + 1, d->caption, kWhite, Rect{band.left, band.top, band.right - 20, band.bottom},
             true);
      const Rect x = close_box_rect(d);
      c.fill(x, kGrey);
      c.frame(x, kWhite, kBlack);
      // Each step paints two-pixel dashes on both diagonals, giving a cross six rows high.
      for (int i = 0; i < 6; ++i) {
        c.fill(Rect{x.left + 5 + i, x.top + 4 + i, x.left + 7 + i, x.top + 5 + i}, kBlack);
        c.fill(Rect{x.left + 10 - i, x.top + 4 + i, x.left + 12 - i, x.top + 5 + i}, kBlack);
      }
    }
    for (const DlgItemState& s : d->items)
      if (s.shown) draw_item(c, d, s);
    // Dropped lists need a second pass: drawn with their own item, they would be painted over by
    // items later in the template.
    for (const DlgItemState& s : d->items)
      if (s.shown && s.dropped) draw_dropped(c, d, s);
  }
}

// Draws the items of one window's dialogs straight onto its picture, without background or frame.
// Nothing goes outside both the given clip and the dialog's area.
void draw_window_dialogs_rgb(std::uint32_t* out, int w, int h, Hwnd host, const Rect& clip) {
  for (const Dialog* d : dialog_stack()) {
    if (d->done || d->host != host) continue;
    const Canvas c{out, w, h, meet(clip, dialog_area(d))};
    for (const DlgItemState& s : d->items)
      if (s.shown) draw_item(c, d, s);
    for (const DlgItemState& s : d->items)
      if (s.shown && s.dropped) draw_dropped(c, d, s);
  }
}

}  // namespace plat::wm
