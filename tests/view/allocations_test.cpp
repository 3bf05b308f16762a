// Frames of the view allocate nothing once warmed up: the renderer, its
// pens and brushes and the present to a real window run on fixed tables.
// Every global operator new of this program is counted.
#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/messages.h"
#include "platform/window.h"
#include "view_fixture.h"

namespace {
// On just during the measured frames, so that setting up, warming up and the test framework's own
// allocations do not count.
std::atomic<bool> counting{false};
// Atomic, because operator new may be called from any thread of the program.
std::atomic<long> allocations{0};

// Counts the request before trying it, so a failed one counts too. It reports failure by throwing,
// as the plain forms of operator new must.
void* counted(std::size_t n) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc may answer a request for 0 bytes with null, which would look like a failure here. One
  // byte is asked for instead.
  void* p = std::malloc(n ? n : 1);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}
void* counted_aligned(std::size_t n, std::align_val_t a) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  const std::size_t align = std::size_t(a);
  // aligned_alloc wants a size that is a multiple of the alignment, so the size is rounded up: 40
  // bytes at an alignment of 32 become 71 / 32 * 32 = 64.
  void* p = std::aligned_alloc(align, (n + align - 1) / align * align);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}
}  // namespace

void* operator new(std::size_t n) { return counted(n); }
void* operator new[](std::size_t n) { return counted(n); }
// These forms report failure by null. The exception has to be caught here, since one leaving a
// noexcept function would end the program.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return counted(n);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return counted(n);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t n, std::align_val_t a) { return counted_aligned(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return counted_aligned(n, a); }
// Memory from malloc and from aligned_alloc both goes back through free, so every form of delete
// can do the same. They have to be replaced together with the forms of new, or another allocator's
// delete could receive these blocks.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

plat::LResult plain_proc(plat::Hwnd h, std::uint32_t m, plat::WParam w, plat::LParam l) {
  return plat::def_window_proc(h, m, w, l);
}

class Allocations : public MapView {
 protected:
  // The main view's device context of a real (headless) window, so that
  // presenting goes through the window layer as in play.
  void use_real_window() {
    // The class has to be registered before create_window can find it by its name.
    plat::WindowClass wc;
    wc.proc = plain_proc;
    wc.class_name = "ViewAllocations";
    plat::register_class(wc);
    window = plat::create_window(0, "ViewAllocations", "", plat::STYLE_VISIBLE, 0, 0, 800, 600, nullptr, 0, nullptr,
                                 nullptr);
    ASSERT_NE(window, nullptr);
    window_dc = plat::get_dc(window);
    ASSERT_NE(window_dc, nullptr);
  }
  void walk_units() {
    for (int s = 0; s < unit_count; ++s) {
      unit_record& u = unit_table[std::size_t(s)];
      // The old position is kept before the unit moves, so that a frame has both the place it left
      // and the place it enters.
      u.drawn_x = u.x;
      u.drawn_y = u.y;
      // Keeps x within 25 to 424 and y within 25 to 324 however many frames run. From x = 30 the
      // next is 25 + 33 = 58, a step of 28 until it wraps.
      u.x = 25 + (u.x + 3) % 400;
      u.y = 25 + (u.y + (s % 3)) % 300;
      u.moving = 1;
      u.stepped = 1;
      // Comes after the move, as the cells have to follow the new position.
      set_unit_cells(u);
    }
  }
  plat::Hwnd window = nullptr;
};

TEST_F(Allocations, WarmedUpFramesAndAFullRedrawAllocateNothing) {
  use_real_window();
  for (int s = 0; s < 40; ++s) {
    // Ten units to a row: unit 13 stands at x = 30 + 37 * 3 = 141 and y = 30 + 60 = 90. The
    // remainders spread the kinds and facings, so that the warm-up meets many different pictures.
    unit_record& u = add_unit(s, s % 54, s % 4, 30 + 37 * (s % 10), 30 + 60 * (s / 10), s % 16);
    u.action = 1;
    u.selected = s % 3 == 0;
    if (s % 5 == 0) u.health = 40;  // hurt: a health bar
  }
  for (int i = 0; i < 20; ++i) {  // warm up every table the frames use
    walk_units();
    render_view(0);
  }
  // The full redraw is measured as well, so it too runs once before the counting starts.
  redraw_game_view(1);
  counting = true;
  for (int i = 0; i < 40; ++i) {
    walk_units();
    render_view(0);
  }
  redraw_game_view(1);
  // Switched off before the check, which may allocate on its own account.
  counting = false;
  EXPECT_EQ(allocations.load(), 0);
  plat::release_dc(window, window_dc);
  // The device context of the window is gone, so the view gets back the one of the fixture's
  // screen.
  window_dc = screen.dc;
}

}  // namespace
