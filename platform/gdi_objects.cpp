// The table of live drawing objects and device contexts. Handles carry a slot
// and a generation, so a stale or made-up handle is refused, never followed.
#include <algorithm>
#include <cstring>
#include "platform/faults.h"
#include "platform/gdi_internal.h"

namespace plat::gdi {
namespace {

// Creates, looks up, selects and frees pens, brushes, bitmaps, palettes, regions and device
// contexts, kept in two global vectors that reuse freed slots. A call passes its handle through
// dc() or object_index(), which yield an entry only while slot and generation both match;
// target_of() then turns a DC into pixel rows, a colour list and a clip. Each DC stores the table
// indexes of its selected objects, and each object counts its selections, which is what lets
// delete_object() refuse one in use. The tables have no lock, so calls must not overlap across
// threads.
constexpr std::uint32_t kSlotBits = 24;
constexpr std::uint32_t kSlotMask = (1u << kSlotBits) - 1;
// Upper limit for one section's pixels: 268,435,456 bytes. It also guarantees that an accepted
// stride fits in 32 bits.
constexpr std::int64_t kMaxSectionBytes = std::int64_t(1) << 28;

// Growth moves the elements, so a pointer or reference into this table holds only until the next
// add_object(). Keep a slot or handle across calls that create objects.
std::vector<Object> g_objects(1);  // slot 0 is never used
std::vector<std::uint32_t> g_free_objects;
std::vector<Dc> g_dcs(1);
std::vector<std::uint32_t> g_free_dcs;

// Stock objects, made on first use.
struct Stock {
  std::uint32_t white_brush = 0, black_brush = 0, null_brush = 0, white_pen = 0, black_pen = 0, default_palette = 0,
                bitmap = 0;
};
// All indexes are 0 until make_stock() runs, and 0 can never be a real slot.
Stock g_stock;

// Slot 5 with generation 3 becomes 0x03000005. The generation needs 32 bits above the slot's 24,
// so a pointer must be wide enough to hold 56 bits.
std::uintptr_t encode(std::uint32_t slot, std::uint32_t generation) {
  return (std::uintptr_t(generation) << kSlotBits) | slot;
}

std::uint32_t next_generation() { return new_version(); }

// Takes over the object and gives it a new generation, so handles to the slot's former occupant
// stop matching. The last freed slot is reused first; the table grows only when none is free.
std::uint32_t add_object(Object o) {
  o.generation = next_generation();
  std::uint32_t slot;
  if (!g_free_objects.empty()) {
    slot = g_free_objects.back();
    g_free_objects.pop_back();
    g_objects[slot] = std::move(o);
  } else {
    slot = std::uint32_t(g_objects.size());
    g_objects.push_back(std::move(o));
  }
  return slot;
}

// Overwriting with a blank object releases its pixels and sets its kind to none, which
// object_index() refuses. The caller must have ruled out stock objects and remaining selections,
// as neither is checked here.
void free_object(std::uint32_t slot) {
  g_objects[slot] = Object{};
  g_free_objects.push_back(slot);
}

Hgdiobj handle_of(std::uint32_t slot) { return reinterpret_cast<Hgdiobj>(encode(slot, g_objects[slot].generation)); }

void make_stock() {
  // The bitmap is made last, so its nonzero index means that the whole set exists.
  if (g_stock.bitmap) return;
  auto brush = [](ColorRef c, bool null) {
    Object o;
    o.kind = Kind::brush;
    o.stock = true;
    o.colour = c;
    o.null_brush = null;
    return add_object(std::move(o));
  };
  auto pen = [](ColorRef c) {
    Object o;
    o.kind = Kind::pen;
    o.stock = true;
    o.style = PEN_SOLID;
    o.colour = c;
    return add_object(std::move(o));
  };
  g_stock.white_brush = brush(rgb(255, 255, 255), false);
  g_stock.black_brush = brush(rgb(0, 0, 0), false);
  g_stock.null_brush = brush(0, true);
  g_stock.white_pen = pen(rgb(255, 255, 255));
  g_stock.black_pen = pen(rgb(0, 0, 0));
  Object pal;
  pal.kind = Kind::palette;
  pal.stock = true;
  for (std::uint32_t c : kStaticColours) pal.entries.push_back(entry_of(c));
  g_stock.default_palette = add_object(std::move(pal));
  Object bm;
  bm.kind = Kind::bitmap;
  bm.stock = true;
  // This one-pixel bitmap has a depth of 1 and no pixel storage. target_of() refuses that depth,
  // so a new memory DC has nowhere to draw until a section is selected.
  bm.width = bm.height = 1;
  bm.bpp = 1;
  bm.stride = 4;
  g_stock.bitmap = add_object(std::move(bm));
}

void deselect(std::uint32_t slot) {
  // Slot 0 means nothing is selected, as with a window DC's bitmap. The count is kept from falling
  // below zero.
  if (slot && g_objects[slot].selected > 0) --g_objects[slot].selected;
}

std::uint32_t new_dc(DcType type) {
  make_stock();
  Dc d;
  d.type = type;
  d.generation = next_generation();
  // A window DC draws into the surface its callback returns, so it has no bitmap of its own.
  d.bitmap = type == DcType::memory ? g_stock.bitmap : 0;
  d.pen = g_stock.black_pen;
  d.brush = g_stock.white_brush;
  d.palette = g_stock.default_palette;
  // Counts the defaults as selected, to be balanced by the deselect() calls in free_dc().
  for (std::uint32_t s : {d.bitmap, d.pen, d.brush, d.palette})
    if (s) ++g_objects[s].selected;
  std::uint32_t slot;
  if (!g_free_dcs.empty()) {
    slot = g_free_dcs.back();
    g_free_dcs.pop_back();
    g_dcs[slot] = d;
  } else {
    slot = std::uint32_t(g_dcs.size());
    g_dcs.push_back(d);
  }
  return slot;
}

Hdc dc_handle(std::uint32_t slot) { return reinterpret_cast<Hdc>(encode(slot, g_dcs[slot].generation)); }

// The slot is worked out from the address, so d must be the element inside g_dcs and never a copy.
// The reference shows a blank DC afterwards.
void free_dc(Dc& d) {
  for (std::uint32_t s : {d.bitmap, d.pen, d.brush, d.palette}) deselect(s);
  std::uint32_t slot = std::uint32_t(&d - g_dcs.data());
  g_dcs[slot] = Dc{};
  g_free_dcs.push_back(slot);
}

// Cuts the DC's clip to the target's bounds. Right and bottom are never less than left and top, so
// a clip outside the target becomes empty, not inverted: with width 100 and a clip from 150 to
// 200, both left and right end up as 150.
void apply_clip(const Dc& d, Target& t) {
  t.clip = Rect{0, 0, t.width, t.height};
  if (d.has_clip) {
    t.clip.left = std::max(t.clip.left, d.clip.left);
    t.clip.top = std::max(t.clip.top, d.clip.top);
    t.clip.right = std::max(t.clip.left, std::min(t.clip.right, d.clip.right));
    t.clip.bottom = std::max(t.clip.top, std::min(t.clip.bottom, d.clip.bottom));
  }
}

}  // namespace

std::uint32_t new_version() {
  static std::uint32_t counter = 0;
  // Skips 0 when the counter wraps, since 0 is the generation of a blank entry.
  if (++counter == 0) counter = 1;
  return counter;
}

std::uint32_t object_index(Hgdiobj h) {
  std::uintptr_t v = reinterpret_cast<std::uintptr_t>(h);
  std::uint32_t slot = std::uint32_t(v & kSlotMask);
  std::uint32_t gen = std::uint32_t(v >> kSlotBits);
  // Bits above the generation would be lost in the 32-bit cast, so a value that has any is refused
  // first.
  if (v >> (kSlotBits + 32)) return 0;
  if (slot == 0 || slot >= g_objects.size()) return 0;
  const Object& o = g_objects[slot];
  if (o.kind == Kind::none || o.generation != gen) return 0;
  return slot;
}

// Kind::none acts as a wildcard here and accepts a live object of any kind.
Object* object(Hgdiobj h, Kind kind) {
  std::uint32_t slot = object_index(h);
  if (!slot) return nullptr;
  Object& o = g_objects[slot];
  return o.kind == kind || kind == Kind::none ? &o : nullptr;
}

Object& object_at(std::uint32_t index) { return g_objects[index]; }

// Makes the same checks as object_index(), but on the DC table. The pointer holds only until
// new_dc() grows that table.
Dc* dc(Hdc h) {
  std::uintptr_t v = reinterpret_cast<std::uintptr_t>(h);
  std::uint32_t slot = std::uint32_t(v & kSlotMask);
  std::uint32_t gen = std::uint32_t(v >> kSlotBits);
  if (v >> (kSlotBits + 32)) return nullptr;
  if (slot == 0 || slot >= g_dcs.size()) return nullptr;
  Dc& d = g_dcs[slot];
  if (d.type == DcType::none || d.generation != gen) return nullptr;
  return &d;
}

std::uint32_t stock_index(int stock) {
  make_stock();
  switch (stock) {
    case STOCK_WHITE_BRUSH: return g_stock.white_brush;
    case STOCK_BLACK_BRUSH: return g_stock.black_brush;
    case STOCK_NULL_BRUSH: return g_stock.null_brush;
    case STOCK_WHITE_PEN: return g_stock.white_pen;
    case STOCK_BLACK_PEN: return g_stock.black_pen;
    case STOCK_DEFAULT_PALETTE: return g_stock.default_palette;
    default: return 0;
  }
}

Hdc new_window_dc(Hwnd hwnd, ImageProc image, ChangedProc changed) {
  std::uint32_t slot = new_dc(DcType::window);
  g_dcs[slot].hwnd = hwnd;
  g_dcs[slot].image = image;
  g_dcs[slot].changed = changed;
  return dc_handle(slot);
}

// Resolves afresh on each call, because a selection or a window's surface may have changed in
// between. The result borrows pixel and colour addresses, so use it at once and do not store it.
bool target_of(Dc& d, Target& t) {
  if (d.type == DcType::memory) {
    Object& b = g_objects[d.bitmap];
    if (b.bpp != 8 && b.bpp != 16) return false;
    t.width = b.width;
    t.height = b.height;
    t.bpp = b.bpp;
    t.colours = &b.colours;
    if (b.top_down) {
      t.top = b.pixels.data();
      t.pitch = b.stride;
    } else {
      // Bottom-up pixels store the lowest row first, so the top row is the last in memory. With
      // stride 8 and height 3, top is at byte 16 and pitch is -8, which puts row 2 at byte 0.
      t.top = b.pixels.data() + std::ptrdiff_t(b.stride) * (b.height - 1);
      t.pitch = -std::ptrdiff_t(b.stride);
    }
    apply_clip(d, t);
    return true;
  }
  if (d.type != DcType::window || !d.image) return false;
  Surface* s = d.image(d.hwnd);
  if (!s || s->width <= 0 || s->height <= 0 || (s->bpp != 8 && s->bpp != 16)) return false;
  // The surface comes from a callback, so its stride and buffer size are checked before any row
  // address is formed from them.
  if (s->stride < dib_row_bytes(s->width, s->bpp) ||
      s->pixels.size() < std::size_t(s->stride) * std::size_t(s->height))
    return false;
  t.width = s->width;
  t.height = s->height;
  t.bpp = s->bpp;
  t.top = s->pixels.data();
  t.pitch = s->stride;
  t.colours = &hardware_colours();
  apply_clip(d, t);
  return true;
}

void notify_changed(Dc& d, const Rect& r) {
  // Empty rectangles are dropped, so a drawing call that was clipped away entirely reports
  // nothing.
  if (d.type == DcType::window && d.changed && r.right > r.left && r.bottom > r.top) d.changed(d.hwnd, r);
}

}  // namespace plat::gdi

namespace plat {
using namespace gdi;

Hdc gdi_image_dc(Hwnd hwnd, ImageProc image, ChangedProc changed) { return new_window_dc(hwnd, image, changed); }

bool gdi_release_window_dc(Hdc h) {
  Dc* d = dc(h);
  if (!d || d->type != DcType::window) return false;
  free_dc(*d);
  return true;
}

// DCs go first, so none is left holding the slot of a freed object. Stock objects stay, because
// g_stock keeps their indexes and make_stock() would not build them again.
void gdi_shutdown() {
  for (Dc& d : g_dcs)
    if (d.type != DcType::none) free_dc(d);
  for (std::uint32_t i = 1; i < g_objects.size(); ++i)
    if (g_objects[i].kind != Kind::none && !g_objects[i].stock) free_object(i);
}

Hdc create_compatible_dc(Hdc h) {
  if (fault_hit(Fault::create_compatible_dc)) return nullptr;
  // The given DC is only checked for being live; none of its settings carry over to the new one.
  if (h && !dc(h)) return nullptr;
  return dc_handle(new_dc(DcType::memory));
}

bool delete_dc(Hdc h) {
  if (fault_hit(Fault::delete_dc)) return false;
  Dc* d = dc(h);
  if (!d) return false;
  free_dc(*d);
  return true;
}

// Returns the handle of the object that was replaced, so the caller can put it back later. Every
// refusal comes before the first change, leaving the DC as it was.
Hgdiobj select_object(Hdc h, Hgdiobj obj) {
  if (fault_hit(Fault::select_object)) return nullptr;
  Dc* d = dc(h);
  std::uint32_t slot = object_index(obj);
  if (!d || !slot) return nullptr;
  Object& o = g_objects[slot];
  std::uint32_t* field = nullptr;
  switch (o.kind) {
    case Kind::bitmap:
      // A bitmap lives in one memory DC at a time.
      if (d->type != DcType::memory) return nullptr;
      // Selecting a bitmap again into the DC that already holds it is allowed, and the stock
      // bitmap may be in many DCs at once.
      if (d->bitmap != slot && o.selected > 0 && !o.stock) return nullptr;
      field = &d->bitmap;
      break;
    case Kind::pen: field = &d->pen; break;
    case Kind::brush: field = &d->brush; break;
    default: return nullptr;  // palettes go through select_palette
  }
  std::uint32_t previous = *field;
  // When the same object is selected again, this increment and the deselect() below cancel out.
  ++o.selected;
  deselect(previous);
  *field = slot;
  return handle_of(previous);
}

// Stock objects report success but stay alive. An object still selected in a DC is refused, so
// select another in its place first.
bool delete_object(Hgdiobj obj) {
  if (fault_hit(Fault::delete_object)) return false;
  std::uint32_t slot = object_index(obj);
  if (!slot) return false;
  Object& o = g_objects[slot];
  if (o.stock) return true;
  if (o.selected > 0) return false;
  free_object(slot);
  return true;
}

Hgdiobj get_stock_object(int stock) {
  std::uint32_t slot = stock_index(stock);
  return slot ? handle_of(slot) : nullptr;
}

bool get_bitmap(Hgdiobj h, BitmapDesc* out) {
  Object* b = object(h, Kind::bitmap);
  if (!b || !out) return false;
  out->width = b->width;
  out->height = b->height;
  out->width_bytes = b->stride;
  out->bits_pixel = std::uint16_t(b->bpp);
  // This is the start of storage, which for a bottom-up bitmap is the bottom row.
  out->bits = b->pixels.empty() ? nullptr : b->pixels.data();
  return true;
}

Hbitmap create_dib_section(Hdc h, const BitmapInfo& info, void** bits) {
  // Cleared before any check, so the caller sees null on every failure.
  if (bits) *bits = nullptr;
  if (fault_hit(Fault::create_dib_section)) return nullptr;
  if (h && !dc(h)) return nullptr;
  if (info.bit_count != 8 && info.bit_count != 16) return nullptr;
  // INT32_MIN has no positive counterpart, so negating it below would overflow.
  if (info.width <= 0 || info.height == 0 || info.height == INT32_MIN) return nullptr;
  if (info.colours_used > 256) return nullptr;
  std::int32_t height = info.height < 0 ? -info.height : info.height;
  // Rounds each row up to a multiple of 4 bytes: 3 pixels at 16 bits are 48 bits, (48 + 31) / 32
  // gives 2, and the stride is 8 bytes.
  std::int64_t stride = ((std::int64_t(info.width) * info.bit_count + 31) / 32) * 4;
  if (stride * height > kMaxSectionBytes) return nullptr;
  Object o;
  o.kind = Kind::bitmap;
  o.width = info.width;
  o.height = height;
  o.bpp = info.bit_count;
  o.stride = std::int32_t(stride);
  o.top_down = info.height < 0;
  o.pixels.assign(std::size_t(stride * height), 0);
  if (o.bpp == 8) {
    // A count of 0 means all 256 entries. Entries past a smaller count stay 0, which is black.
    unsigned used = info.colours_used ? info.colours_used : 256;
    for (unsigned i = 0; i < used; ++i) {
      o.colours.rgb[i] = rgb_of(info.colours[i]);
    }
  }
  o.colours.version = next_generation();
  std::uint32_t slot = add_object(std::move(o));
  // Read from the stored object once it is in its slot. The address stays good until the bitmap is
  // deleted.
  if (bits) *bits = g_objects[slot].pixels.data();
  return handle_of(slot);
}

unsigned set_dib_color_table(Hdc h, unsigned start, unsigned count, const RgbQuad* colours) {
  Dc* d = dc(h);
  if (!d || d->type != DcType::memory || !colours || start >= 256) return 0;
  Object& b = g_objects[d->bitmap];
  if (b.bpp != 8) return 0;
  // start is already known to be below 256, so the subtraction cannot wrap. With start 250 and
  // count 10, only 6 entries are written.
  if (count > 256 - start) count = 256 - start;
  for (unsigned i = 0; i < count; ++i) {
    b.colours.rgb[start + i] = rgb_of(colours[i]);
  }
  // A new version marks the list as changed for whoever compares versions.
  b.colours.version = next_generation();
  return count;
}

unsigned get_dib_color_table(Hdc h, unsigned start, unsigned count, RgbQuad* colours) {
  Dc* d = dc(h);
  if (!d || d->type != DcType::memory || !colours || start >= 256) return 0;
  const Object& b = g_objects[d->bitmap];
  if (b.bpp != 8) return 0;
  if (count > 256 - start) count = 256 - start;
  for (unsigned i = 0; i < count; ++i) {
    std::uint32_t c = b.colours.rgb[start + i];
    // The low byte of 0x00RRGGBB is blue, so blue is filled in first.
    colours[i] = RgbQuad{std::uint8_t(c), std::uint8_t(c >> 8), std::uint8_t(c >> 16), 0};
  }
  return count;
}

Hpen create_pen(int style, int width, ColorRef colour) {
  if (style != PEN_SOLID && style != PEN_DASH && style != PEN_DOT && style != PEN_NULL) return nullptr;
  Object o;
  o.kind = Kind::pen;
  // Styled pens are one pixel wide; a wider one draws solid.
  o.style = width > 1 && style != PEN_NULL ? PEN_SOLID : style;
  // Zero and negative widths become 1. A dotted pen of width 3 is kept as a solid pen of width 3.
  o.pen_width = width < 1 ? 1 : width;
  o.colour = colour;
  return handle_of(add_object(std::move(o)));
}

Hbrush create_solid_brush(ColorRef colour) {
  Object o;
  o.kind = Kind::brush;
  o.colour = colour;
  return handle_of(add_object(std::move(o)));
}

Hgdiobj create_rect_rgn(int left, int top, int right, int bottom) {
  Object o;
  o.kind = Kind::region;
  // Corners may come in any order; they are sorted so that left <= right and top <= bottom.
  o.region = Rect{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
  return handle_of(add_object(std::move(o)));
}

// A null region removes the clip, while a bad handle returns an error and leaves the current clip
// in force.
int select_clip_rgn(Hdc h, Hgdiobj rgn) {
  Dc* d = dc(h);
  if (!d) return REGION_ERROR;
  if (!rgn) {
    d->has_clip = false;
    return REGION_SIMPLE;
  }
  const Object* r = object(rgn, Kind::region);
  if (!r) return REGION_ERROR;
  // The DC keeps its own copy; the region may be deleted afterwards.
  d->has_clip = true;
  d->clip = r->region;
  // An empty region is still installed as the clip, and the DC then draws nothing until it is
  // replaced or removed.
  return r->region.right > r->region.left && r->region.bottom > r->region.top ? REGION_SIMPLE : REGION_NULL;
}

// Copies the entries, so the caller's array is not needed afterwards.
Hpalette create_palette(const PaletteEntry* entries, unsigned count) {
  if (!entries || count == 0 || count > 256) return nullptr;
  Object o;
  o.kind = Kind::palette;
  o.entries.assign(entries, entries + count);
  return handle_of(add_object(std::move(o)));
}

Hpalette select_palette(Hdc h, Hpalette pal, bool force_background) {
  (void)force_background;
  Dc* d = dc(h);
  std::uint32_t slot = object_index(pal);
  if (!d || !slot || g_objects[slot].kind != Kind::palette) return nullptr;
  std::uint32_t previous = d->palette;
  // Counts as select_object() does, so a palette in use cannot be deleted, but one palette may
  // serve several DCs.
  ++g_objects[slot].selected;
  deselect(previous);
  d->palette = slot;
  return handle_of(previous);
}

}  // namespace plat
