// Logical palettes, their realisation into the hardware palette of the
// palette display, the system palette, device capabilities and the system
// colours.
#include "platform/gdi_internal.h"

namespace plat::gdi {
namespace {

unsigned g_palette_use = SYSPAL_STATIC;

// Windows 95-like defaults, by system colour index.
constexpr std::array<ColorRef, 19> kDefaultSysColours = {
    rgb(192, 192, 192),  // scroll bar
    rgb(0, 128, 128),    // desktop
    rgb(0, 0, 128),      // active caption
    rgb(128, 128, 128),  // inactive caption
    rgb(192, 192, 192),  // menu
    rgb(255, 255, 255),  // window
    rgb(0, 0, 0),        // window frame
    rgb(0, 0, 0),        // menu text
    rgb(0, 0, 0),        // window text
    rgb(255, 255, 255),  // caption text
    rgb(192, 192, 192),  // active border
    rgb(192, 192, 192),  // inactive border
    rgb(128, 128, 128),  // application workspace
    rgb(0, 0, 128),      // highlight
    rgb(255, 255, 255),  // highlight text
    rgb(192, 192, 192),  // button face
    rgb(128, 128, 128),  // button shadow
    rgb(128, 128, 128),  // grey text
    rgb(0, 0, 0),        // button text
};
std::array<ColorRef, 19> g_sys_colours = kDefaultSysColours;

// A null DC stands for the screen; anything else must be a live DC.
bool screen_or_dc(Hdc h) { return !h || dc(h); }

}  // namespace

void reset_sys_colours() { g_sys_colours = kDefaultSysColours; }

}  // namespace plat::gdi

namespace plat {
using namespace gdi;

unsigned realize_palette(Hdc h) {
  Dc* d = dc(h);
  if (!d || d->type != DcType::window || !display_is_palette()) return 0;
  const Object& pal = object_at(d->palette);
  if (pal.stock) return 0;
  // Each entry goes to the hardware slot of its own number; the static
  // colours stay unless the program took them (black and white stay always).
  int first = g_palette_use == SYSPAL_NOSTATIC ? 1 : 10;
  int last = g_palette_use == SYSPAL_NOSTATIC ? 254 : 245;
  std::uint32_t before = hardware_palette_version();
  unsigned changed = 0;
  for (int i = first; i <= last && std::size_t(i) < pal.entries.size(); ++i) {
    const PaletteEntry& e = pal.entries[i];
    if (e.flags & PC_EXPLICIT) continue;
    const PaletteEntry& old = hardware_palette()[i];
    if (old.red != e.red || old.green != e.green || old.blue != e.blue) ++changed;
    set_hardware_entry(i, e);
  }
  if (hardware_palette_version() != before) hardware_changed(d->hwnd);
  return changed;
}

unsigned get_palette_entries(Hpalette h, unsigned start, unsigned count, PaletteEntry* out) {
  Object* pal = object(h, Kind::palette);
  if (!pal) return 0;
  unsigned size = unsigned(pal->entries.size());
  if (!out) return size;
  if (start >= size) return 0;
  if (count > size - start) count = size - start;
  for (unsigned i = 0; i < count; ++i) out[i] = pal->entries[start + i];
  return count;
}

unsigned set_palette_entries(Hpalette h, unsigned start, unsigned count, const PaletteEntry* in) {
  Object* pal = object(h, Kind::palette);
  if (!pal || pal->stock || !in) return 0;
  unsigned size = unsigned(pal->entries.size());
  if (start >= size) return 0;
  if (count > size - start) count = size - start;
  for (unsigned i = 0; i < count; ++i) pal->entries[start + i] = in[i];
  return count;
}

unsigned get_nearest_palette_index(Hpalette h, ColorRef colour) {
  Object* pal = object(h, Kind::palette);
  if (!pal) return 0xFFFFFFFFu;
  return unsigned(nearest_entry(pal->entries.data(), pal->entries.size(), colour_rgb(nullptr, colour)));
}

unsigned get_system_palette_entries(Hdc h, unsigned start, unsigned count, PaletteEntry* out) {
  if (!screen_or_dc(h)) return 0;
  if (!out) return 256;
  if (start >= 256) return 0;
  if (count > 256 - start) count = 256 - start;
  for (unsigned i = 0; i < count; ++i) out[i] = hardware_palette()[start + i];
  return count;
}

unsigned set_system_palette_use(Hdc h, unsigned use) {
  if (!screen_or_dc(h) || (use != SYSPAL_STATIC && use != SYSPAL_NOSTATIC)) return 0;
  unsigned previous = g_palette_use;
  g_palette_use = use;
  if (use == SYSPAL_STATIC && previous != SYSPAL_STATIC) {
    // The static colours come back at once.
    std::uint32_t before = hardware_palette_version();
    restore_static_colours();
    if (display_is_palette() && hardware_palette_version() != before) hardware_changed(nullptr);
  }
  return previous;
}

unsigned get_system_palette_use(Hdc h) { return screen_or_dc(h) ? g_palette_use : 0; }

int get_device_caps(Hdc h, int index) {
  if (!dc(h)) return 0;
  bool pal = display_is_palette();
  switch (index) {
    case CAPS_BITSPIXEL: return pal ? 8 : 16;
    case CAPS_RASTERCAPS: return pal ? RC_PALETTE : 0;
    case CAPS_SIZEPALETTE: return pal ? 256 : 0;
    case CAPS_NUMRESERVED: return pal ? 20 : -1;
    case CAPS_PLANES: return 1;
    case CAPS_NUMCOLORS: return pal ? 20 : -1;
    default: return 0;
  }
}

ColorRef get_sys_color(int index) {
  if (index < 0 || index >= int(g_sys_colours.size())) return 0;
  return g_sys_colours[std::size_t(index)];
}

bool set_sys_colors(int count, const int* indexes, const ColorRef* colours) {
  if (count < 0 || (count > 0 && (!indexes || !colours))) return false;
  for (int i = 0; i < count; ++i)
    if (indexes[i] < 0 || indexes[i] >= int(g_sys_colours.size())) return false;
  for (int i = 0; i < count; ++i) g_sys_colours[std::size_t(indexes[i])] = colours[i] & 0x00FFFFFF;
  return true;
}

}  // namespace plat
