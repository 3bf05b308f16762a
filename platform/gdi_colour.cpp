// Colour mapping: colours to pixel values, nearest entries, index translation
// between colour tables, and the emulated palette display's hardware palette.
#include <cstring>
#include <memory>
#include <unordered_map>
#include "platform/gdi_internal.h"

namespace plat::gdi {
namespace {

bool g_palette_display = false;
// The hardware palette is kept twice: here as palette entries, and in g_hardware_list as packed
// 0xRRGGBB values with a version. set_hardware_entry writes both, and the caches below compare
// that version to tell whether they are stale.
std::array<PaletteEntry, 256> g_hardware{};
ColourList g_hardware_list;
PaletteChangedHook g_hook = nullptr;

// A fresh display: the static colours, black elsewhere.
void reset_hardware() {
  g_hardware.fill(PaletteEntry{});
  g_hardware_list.rgb.fill(0);
  restore_static_colours();
  // The fills above bypass set_hardware_entry, which renews the version only when a colour
  // differs, so the version is renewed here whatever was there before.
  g_hardware_list.version = new_version();
}

// Fills the palette during static initialisation, before gdi_init runs. It must stay below the
// variables it writes, because objects of one source file are initialised in order of definition.
const bool g_hardware_ready = (reset_hardware(), true);

struct HardwareTo555 {
  std::uint32_t version = 0;
  std::array<std::uint16_t, 256> value{};
};
HardwareTo555 g_hw555;

const std::array<std::uint16_t, 256>& hardware_555() {
  if (g_hw555.version != g_hardware_list.version) {
    for (int i = 0; i < 256; ++i) g_hw555.value[i] = rgb_to_555(g_hardware_list.rgb[i]);
    g_hw555.version = g_hardware_list.version;
  }
  return g_hw555.value;
}

// The entry showing each colour (the lowest of equal ones), and the nearest
// entry of colours no entry shows, for reading the screen back.
struct ShownToIndex {
  // Hardware version the index was built for. Nearest matches added later hold for that version
  // only, so the whole map is dropped when it changes.
  std::uint32_t version = 0;
  std::unordered_map<std::uint32_t, std::uint8_t> index;
};
ShownToIndex g_shown;

// Repeats the top bits of each five-bit channel in the low ones, so that the full range is
// reached: 31 gives 248 | 7 = 255, 16 gives 128 | 4 = 132, and 0 stays 0.
constexpr std::uint32_t widen_555(std::uint16_t v) {
  std::uint32_t r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
  return (((r << 3) | (r >> 2)) << 16) | (((g << 3) | (g >> 2)) << 8) | ((b << 3) | (b >> 2));
}

// Squared distance, with no root since only the order matters. The largest is 3 * 255 * 255 =
// 195075, well below the 1 << 30 the searches start from.
int distance(std::uint32_t a, std::uint32_t b) {
  int dr = int((a >> 16) & 255) - int((b >> 16) & 255);
  int dg = int((a >> 8) & 255) - int((b >> 8) & 255);
  int db = int(a & 255) - int(b & 255);
  return dr * dr + dg * dg + db * db;
}

struct IndexMap {
  std::uint32_t from = 0, to = 0;
  bool identity = false;
  std::array<std::uint8_t, 256> map{};
};
// Slots are refilled in turn, so a map returned by index_map stays intact until the eighth miss
// after the one that filled it.
std::array<IndexMap, 8> g_index_maps;
unsigned g_index_next = 0;

struct Map555 {
  std::uint32_t to = 0;
  std::unique_ptr<std::uint8_t[]> map;
};
// With two slots, the second miss after a map was built overwrites it in place.
std::array<Map555, 2> g_maps_555;
unsigned g_555_next = 0;

}  // namespace

// The strict comparison leaves ties with the lowest index, and an exact match ends the search.
int nearest_index(const ColourList& list, std::uint32_t rgb) {
  int best = 0, best_d = 1 << 30;
  for (int i = 0; i < 256; ++i) {
    int d = distance(list.rgb[i], rgb);
    if (d < best_d) {
      best_d = d;
      best = i;
      if (d == 0) break;
    }
  }
  return best;
}

// Returns 0 for an empty list as well, so the result alone does not prove that an entry exists.
int nearest_entry(const PaletteEntry* entries, std::size_t count, std::uint32_t rgb) {
  int best = 0, best_d = 1 << 30;
  for (std::size_t i = 0; i < count; ++i) {
    int d = distance(rgb_of(entries[i]), rgb);
    if (d < best_d) {
      best_d = d;
      best = int(i);
    }
  }
  return best;
}

// Turns a ColorRef, red in its low byte, into 0xRRGGBB: 0x000000FF becomes 0xFF0000. A palette
// index past the end gives black; without a DC the index form is read as a plain colour.
std::uint32_t colour_rgb(const Dc* d, ColorRef colour) {
  if ((colour >> 24) == 0x01 && d) {
    // An explicit index into the DC's palette.
    const Object& pal = object_at(d->palette);
    std::size_t i = colour & 0xFFFF;
    if (i < pal.entries.size()) {
      return rgb_of(pal.entries[i]);
    }
    return 0;
  }
  return (std::uint32_t(color_r(colour)) << 16) | (std::uint32_t(color_g(colour)) << 8) |
         std::uint32_t(color_b(colour));
}

// A 16-bit target takes plain colours directly; palette indexes go through the DC's palette first.
// An 8-bit target gets the nearest index of its own colour table.
std::uint32_t colour_value(const Dc& d, const Target& t, ColorRef colour) {
  if (t.bpp == 16 && (colour >> 24) != 0x01) return colour_to_555(colour);
  std::uint32_t rgb = colour_rgb(&d, colour);
  if (t.bpp == 16) return rgb_to_555(rgb);
  return std::uint32_t(nearest_index(*t.colours, rgb));
}

ColorRef pixel_colour(const Target& t, std::uint32_t value) {
  std::uint32_t c = t.bpp == 16 ? rgb555_to_rgb(std::uint16_t(value)) : t.colours->rgb[value & 255];
  return rgb(int(c >> 16) & 255, int(c >> 8) & 255, int(c) & 255);
}

const std::uint8_t* index_map(const ColourList& from, const ColourList& to) {
  // A zero version marks a slot not yet filled, which must not count as a match.
  for (const IndexMap& m : g_index_maps)
    if (m.from == from.version && m.to == to.version && m.from) return m.identity ? nullptr : m.map.data();
  IndexMap& m = g_index_maps[g_index_next++ % g_index_maps.size()];
  m.from = from.version;
  m.to = to.version;
  // Tables with different versions can still hold equal colours. Null then tells the caller to
  // copy the indexes unchanged, and the slot's map is left unfilled.
  m.identity = from.rgb == to.rgb;
  if (!m.identity)
    for (int i = 0; i < 256; ++i) m.map[i] = std::uint8_t(nearest_index(to, from.rgb[i]));
  return m.identity ? nullptr : m.map.data();
}

const std::uint8_t* nearest_map_555(const ColourList& to) {
  for (const Map555& m : g_maps_555)
    if (m.map && m.to == to.version) return m.map.get();
  Map555& m = g_maps_555[g_555_next++ % g_maps_555.size()];
  if (!m.map) m.map = std::make_unique<std::uint8_t[]>(32768);
  m.to = to.version;
  // A miss searches the table for each of the 32768 colours, up to 256 comparisons apiece, which
  // is why the result is kept by version.
  for (int v = 0; v < 32768; ++v) m.map[v] = std::uint8_t(nearest_index(to, rgb555_to_rgb(std::uint16_t(v))));
  return m.map.get();
}

const ColourList& hardware_colours() { return g_hardware_list; }

void set_hardware_entry(int index, const PaletteEntry& e) {
  std::uint32_t c = rgb_of(e);
  g_hardware[index] = PaletteEntry{e.red, e.green, e.blue, 0};
  // Writing the same colour again keeps the version, so the maps built from this palette stay
  // valid.
  if (g_hardware_list.rgb[index] != c) {
    g_hardware_list.rgb[index] = c;
    g_hardware_list.version = new_version();
  }
}

void restore_static_colours() {
  for (int i = 0; i < 20; ++i) set_hardware_entry(static_slot(i), entry_of(kStaticColours[i]));
}

void hardware_changed(Hwnd hwnd) {
  if (g_hook) g_hook(hwnd);
}

}  // namespace plat::gdi

namespace plat {
using namespace gdi;

bool display_is_palette() { return g_palette_display; }

const std::array<PaletteEntry, 256>& hardware_palette() { return g_hardware; }

std::uint32_t hardware_palette_version() { return g_hardware_list.version; }

void gdi_set_palette_changed_hook(PaletteChangedHook hook) { g_hook = hook; }

void gdi_init(bool palette_display) {
  g_palette_display = palette_display;
  reset_hardware();
  set_system_palette_use(nullptr, SYSPAL_STATIC);
  reset_sys_colours();
}

// Points outside the surface, or past the end of its pixel data, read as 0. 16-bit pixels are
// stored low byte first, and the unused bit 15 is cleared.
std::uint16_t display_pixel_to_555(const Surface& s, std::int32_t x, std::int32_t y) {
  if (x < 0 || y < 0 || x >= s.width || y >= s.height) return 0;
  std::size_t at = std::size_t(y) * std::size_t(s.stride) + std::size_t(x) * std::size_t(s.bpp / 8);
  if (s.bpp == 16) {
    if (at + 2 > s.pixels.size()) return 0;
    return std::uint16_t((s.pixels[at] | (s.pixels[at + 1] << 8)) & 0x7FFF);
  }
  if (s.bpp != 8 || at >= s.pixels.size()) return 0;
  return hardware_555()[s.pixels[at]];
}

// Unlike display_pixel_to_555 this checks no bounds: the caller must keep all n pixels from x
// inside row y.
void display_row_to_555(const Surface& s, std::int32_t x, std::int32_t y, std::int32_t n, std::uint16_t* out) {
  const std::uint8_t* p = s.pixels.data() + std::size_t(y) * std::size_t(s.stride);
  if (s.bpp == 16) {
    std::memcpy(out, p + std::size_t(x) * 2, std::size_t(n) * 2);
    for (std::int32_t i = 0; i < n; ++i) out[i] &= 0x7FFF;
    return;
  }
  const auto& lut = hardware_555();
  p += x;
  for (std::int32_t i = 0; i < n; ++i) out[i] = lut[p[i]];
}

void display_row_to_rgb(const Surface& s, std::int32_t x, std::int32_t y, std::int32_t n, std::uint32_t* out) {
  const std::uint8_t* p = s.pixels.data() + std::size_t(y) * std::size_t(s.stride);
  if (s.bpp == 16) {
    p += std::size_t(x) * 2;
    for (std::int32_t i = 0; i < n; ++i) out[i] = widen_555(std::uint16_t(p[2 * i] | (p[2 * i + 1] << 8)));
    return;
  }
  const auto& rgb = g_hardware_list.rgb;
  p += x;
  for (std::int32_t i = 0; i < n; ++i) out[i] = rgb[p[i]];
}

void rgb_row_to_display(const std::uint32_t* in, std::int32_t n, Surface* s, std::int32_t x, std::int32_t y) {
  std::uint8_t* p = s->pixels.data() + std::size_t(y) * std::size_t(s->stride);
  if (s->bpp == 16) {
    p += std::size_t(x) * 2;
    for (std::int32_t i = 0; i < n; ++i) {
      std::uint16_t v = rgb_to_555(in[i]);
      p[2 * i] = std::uint8_t(v & 0xFF);
      p[2 * i + 1] = std::uint8_t(v >> 8);
    }
    return;
  }
  if (g_shown.version != g_hardware_list.version) {
    g_shown.index.clear();
    // Runs downwards so that the lowest of several equal entries is written last and wins: a
    // colour at 3 and 200 maps to 3.
    for (int i = 255; i >= 0; --i) g_shown.index[g_hardware_list.rgb[i]] = std::uint8_t(i);
    g_shown.version = g_hardware_list.version;
  }
  p += x;
  // No masked 24-bit colour can equal this start value, so the first pixel always does a lookup;
  // runs of one colour then skip it.
  std::uint32_t last = 0xFFFFFFFFu;
  std::uint8_t last_index = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    std::uint32_t c = in[i] & 0xFFFFFF;
    if (c != last) {
      // A colour no entry shows is searched for once and then remembered until the hardware
      // palette changes.
      auto it = g_shown.index.find(c);
      if (it == g_shown.index.end())
        it = g_shown.index.emplace(c, std::uint8_t(nearest_index(g_hardware_list, c))).first;
      last = c;
      last_index = it->second;
    }
    p[i] = last_index;
  }
}

}  // namespace plat
