// Internals of the drawing substrate shared by its source files: the table of
// live objects and device contexts, drawing targets and colour mapping.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>
#include "platform/gdi.h"
#include "platform/surface.h"

namespace plat::gdi {

enum class Kind : std::uint8_t { none, bitmap, pen, brush, palette, region };

// 256 colours as 0x00RRGGBB, with a version that changes whenever they do.
struct ColourList {
  std::array<std::uint32_t, 256> rgb{};
  std::uint32_t version = 0;
};

struct Object {
  Kind kind = Kind::none;
  std::uint32_t generation = 0;
  bool stock = false;
  int selected = 0;  // number of DCs it is selected into
  // bitmap
  std::int32_t width = 0, height = 0, stride = 0;
  int bpp = 0;  // 1 (the stock bitmap), 8 or 16
  bool top_down = true;
  std::vector<std::uint8_t> pixels;
  ColourList colours;  // 8-bit sections
  // pen and brush
  int style = 0;
  int pen_width = 1;
  ColorRef colour = 0;
  bool null_brush = false;
  // palette
  std::vector<PaletteEntry> entries;
  // region (a rectangle)
  Rect region{};
};

// Sections keep their pixel address for life: the table may grow, moving
// objects, but a moved vector keeps its buffer.
static_assert(std::is_nothrow_move_constructible_v<Object>);

enum class DcType : std::uint8_t { none, memory, window };

using ImageProc = Surface* (*)(Hwnd);
using ChangedProc = void (*)(Hwnd, const Rect&);

struct Dc {
  DcType type = DcType::none;
  std::uint32_t generation = 0;
  // window DCs
  Hwnd hwnd = nullptr;
  ImageProc image = nullptr;
  ChangedProc changed = nullptr;
  // selected objects (table indexes)
  std::uint32_t bitmap = 0, pen = 0, brush = 0, palette = 0;
  Point position{};
  std::int64_t style_step = 0;  // where a styled pen's pattern goes on after the last line
  bool has_clip = false;
  Rect clip{};  // drawing stays inside it while has_clip
};

// Where a DC's drawing goes.
struct Target {
  std::uint8_t* top = nullptr;  // first byte of the top row
  std::ptrdiff_t pitch = 0;     // bytes from one row to the next one down (negative for bottom-up)
  std::int32_t width = 0, height = 0;
  int bpp = 0;                          // 8 or 16
  const ColourList* colours = nullptr;  // 8-bit targets: what each index shows
  Rect clip{};                          // where drawing may land: the bounds and the DC's clip
  std::uint8_t* row(std::int32_t y) const { return top + pitch * y; }
};

// The 20 colours a palette display always has (0x00RRGGBB): entries 0 to 9
// and 246 to 255 of the hardware palette while its use is static.
inline constexpr std::array<std::uint32_t, 20> kStaticColours = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080,
                                                                 0x800080, 0x008080, 0xC0C0C0, 0xC0DCC0, 0xA6CAF0,
                                                                 0xFFFBF0, 0xA0A0A4, 0x808080, 0xFF0000, 0x00FF00,
                                                                 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
constexpr int static_slot(int i) { return i < 10 ? i : 236 + i; }  // hardware slot of static colour i

constexpr PaletteEntry entry_of(std::uint32_t rgb, std::uint8_t flags = 0) {
  return PaletteEntry{std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb), flags};
}
constexpr std::uint32_t rgb_of(const PaletteEntry& e) {
  return (std::uint32_t(e.red) << 16) | (std::uint32_t(e.green) << 8) | e.blue;
}
constexpr std::uint32_t rgb_of(const RgbQuad& q) {
  return (std::uint32_t(q.red) << 16) | (std::uint32_t(q.green) << 8) | q.blue;
}
// Writes the static colours into their hardware slots.
void restore_static_colours();

// A fresh version number for colour lists and handles (never 0).
std::uint32_t new_version();

// ---- tables ----
Object* object(Hgdiobj h, Kind kind);  // null when h is not a live object of that kind
Object& object_at(std::uint32_t index);
std::uint32_t object_index(Hgdiobj h);
Dc* dc(Hdc h);
std::uint32_t stock_index(int stock);
Hdc new_window_dc(Hwnd hwnd, ImageProc image, ChangedProc changed);

// Resolves a DC's target; false when there is nothing to draw into.
bool target_of(Dc& d, Target& t);
// Tells the window manager that a window DC's pixels changed.
void notify_changed(Dc& d, const Rect& r);

// ---- colours ----
const ColourList& hardware_colours();
void set_hardware_entry(int index, const PaletteEntry& e);  // bumps the version on change
void hardware_changed(Hwnd hwnd);
// The pixel value a colour takes on a target (5-5-5 or an index).
std::uint32_t colour_value(const Dc& d, const Target& t, ColorRef colour);
ColorRef pixel_colour(const Target& t, std::uint32_t value);
// Index of the entry nearest to 0x00RRGGBB; ties go to the lower index.
int nearest_index(const ColourList& list, std::uint32_t rgb);
int nearest_entry(const PaletteEntry* entries, std::size_t count, std::uint32_t rgb);
std::uint32_t colour_rgb(const Dc* d, ColorRef colour);  // 0x00RRGGBB of a colour
constexpr std::uint32_t rgb555_to_rgb(std::uint16_t v) {
  return (std::uint32_t((v >> 10) & 31) << 19) | (std::uint32_t((v >> 5) & 31) << 11) | (std::uint32_t(v & 31) << 3);
}
constexpr std::uint16_t rgb_to_555(std::uint32_t rgb) {
  return std::uint16_t((((rgb >> 16) & 0xF8) << 7) | (((rgb >> 8) & 0xF8) << 2) | ((rgb & 0xF8) >> 3));
}
// Index translation between two 8-bit colour lists (cached); null when the
// lists are equal and indexes copy unchanged.
const std::uint8_t* index_map(const ColourList& from, const ColourList& to);
// 5-5-5 to nearest index of a colour list (cached).
const std::uint8_t* nearest_map_555(const ColourList& to);

void reset_sys_colours();

// ---- drawing helpers ----
// Fills a rectangle already clipped to the target.
void fill_clipped(const Target& t, Rect r, std::uint32_t value);
bool clip_rect(const Target& t, Rect& r);
void invert_clipped(const Target& t, Rect r);

}  // namespace plat::gdi

namespace plat {
// A device context over any image, for the window manager and for tests: the
// image is asked for at each drawing call and `changed` is told what was drawn.
Hdc gdi_image_dc(Hwnd hwnd, gdi::ImageProc image, gdi::ChangedProc changed);
}  // namespace plat
