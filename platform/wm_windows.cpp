// The window table: classes, creation and destruction, the window tree and
// z-order, rectangles, window words and styles.
#include <algorithm>
#include <cctype>
#include <cstring>
#include "platform/faults.h"
#include "platform/wm_internal.h"

namespace plat {
namespace wm {
namespace {

// Owns every window and registered class and carries out creation, placement, stacking and
// destruction. Windows refer to each other by handle, and find turns a handle into a record; since
// sending a message may destroy a window, the code looks it up again afterwards. A position change
// goes through apply_window_pos, which updates rectangle, picture, order and invalid area between
// two messages. The whole table can also be dropped by reset_windows, or saved by keep_windows and
// put back by restore_kept_windows, with picture storage reused in between.
std::map<std::uintptr_t, std::unique_ptr<Window>> g_windows;
std::uintptr_t g_windows_next_handle = 0x10000;
// Windows hold their class by shared pointer too. The MDI client class is not in this list;
// find_class supplies it.
std::vector<std::shared_ptr<ClassRec>> g_classes;
Hwnd g_desktop = nullptr;
// The first window created without STYLE_CHILD while no earlier one is alive; its title is also
// the title of the SDL window.
Hwnd g_frame = nullptr;
// The picture of the desktop a reset took down: the next desktop paints it
// again rather than allocating the whole screen afresh (a reset comes
// before every test and every fuzz input).
Surface g_spare_desktop_image;
bool g_spare_desktop_plain = false;
// The pixel storage of windows that went, for new windows of no greater
// size: a fresh block of a window's size costs page faults on every use,
// and a network test or fuzz input makes its frame and client again.
constexpr std::size_t kSparePictures = 8;
std::vector<std::vector<std::uint8_t>> g_spare_pixels;

// The windows kept by keep_windows: each one's record without its picture,
// and the picture apart (copied back only when it may have changed).
struct KeptWindow {
  Window fields;
  Surface picture;
};
std::vector<KeptWindow> g_kept;
// The same records as in g_classes, so a restore keeps the pointers that windows compare; their
// contents come back from g_kept_class_values.
std::vector<std::shared_ptr<ClassRec>> g_kept_classes;
std::vector<ClassRec> g_kept_class_values;  // those of g_kept_classes, then the MDI client's
Hwnd g_kept_desktop = nullptr, g_kept_frame = nullptr;
bool g_have_kept = false;

void keep_spare_pixels(Surface& s) {
  if (s.pixels.capacity() == 0) return;
  // When the list is full the oldest block is dropped to make room.
  if (g_spare_pixels.size() == kSparePictures) g_spare_pixels.erase(g_spare_pixels.begin());
  g_spare_pixels.push_back(std::move(s.pixels));
  s.pixels = {};
}

// Gives an empty image the smallest spare storage that holds `bytes`.
void take_spare_pixels(Surface& s, std::size_t bytes) {
  if (!s.pixels.empty() || bytes == 0) return;
  auto best = g_spare_pixels.end();
  // With spare blocks of 400, 900 and 2000 bytes, a request for 800 takes the one of 900.
  for (auto it = g_spare_pixels.begin(); it != g_spare_pixels.end(); ++it)
    if (it->capacity() >= bytes && (best == g_spare_pixels.end() || it->capacity() < best->capacity())) best = it;
  if (best == g_spare_pixels.end()) return;
  s.pixels = std::move(*best);
  // Clearing empties the vector but keeps its capacity, which is what a later resize uses.
  s.pixels.clear();
  g_spare_pixels.erase(best);
}

std::string lower(const std::string& s) {
  std::string r = s;
  for (char& c : r) c = char(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

std::shared_ptr<ClassRec> find_class(const std::string& name) {
  std::string key = lower(name);
  // Answered before the registered classes, so register_class finds the name taken and cannot
  // replace the built-in class.
  if (is_mdi_client_class(key)) return mdi_client_class();
  for (auto& c : g_classes)
    if (c->key == key) return c;
  return nullptr;
}

Hwnd new_handle() {
  // The counter moves on before use, so the first handle is 0x10010. A reset does not set it back,
  // so handles from before the reset stay unknown to find.
  g_windows_next_handle += 0x10;
  return reinterpret_cast<Hwnd>(g_windows_next_handle);
}

void make_desktop() {
  auto w = std::make_unique<Window>();
  w->handle = new_handle();
  w->style = STYLE_VISIBLE;
  w->rect = {0, 0, platform_config().desktop_width, platform_config().desktop_height};
  w->cls = std::make_shared<ClassRec>();
  w->cls->wc.class_name = "#32769";
  w->cls->key = "#32769";
  w->proc = def_window_proc;
  // Must be set before sync_image below, because client_rect_local recognises the desktop by this
  // handle and gives it no frame.
  g_desktop = w->handle;
  w->image = std::move(g_spare_desktop_image);
  g_spare_desktop_image = Surface{};
  const bool plain = g_spare_desktop_plain;
  g_spare_desktop_plain = false;
  Window* raw = w.get();
  g_windows[reinterpret_cast<std::uintptr_t>(w->handle)] = std::move(w);
  // Taken before sync_image, which may resize the picture; afterwards a change of size could no
  // longer be seen.
  const std::int32_t old_width = raw->image.width, old_height = raw->image.height;
  const int old_bpp = raw->image.bpp;
  sync_image(raw);
  // A picture that still holds the 16-bit fill and keeps its size is already
  // what the fill would make (the colour of a palette display depends on the
  // palette: filled again).
  const bool same = old_width == raw->image.width && old_height == raw->image.height && old_bpp == raw->image.bpp &&
                    raw->image.bpp == 16;
  if (!(plain && same)) fill_image(&raw->image, rgb(0, 128, 128));  // the desktop colour of the classic scheme
  // Set last, since sync_image clears the mark when it resizes the picture.
  raw->image_plain = true;
}

void unlink_from_parent(Window* w) {
  if (Window* p = find(w->parent)) {
    auto& ch = p->children;
    ch.erase(std::remove(ch.begin(), ch.end(), w->handle), ch.end());
  }
}

}  // namespace

// The pointer belongs to the table and is valid until the window is erased, so do not hold it
// across a message or a call that may destroy the window.
Window* find(Hwnd h) {
  if (!h) return nullptr;
  auto it = g_windows.find(reinterpret_cast<std::uintptr_t>(h));
  return it == g_windows.end() ? nullptr : it->second.get();
}

// Made on demand, so callers get a desktop even before the first reset.
Window* desktop() {
  if (!find(g_desktop)) make_desktop();
  return find(g_desktop);
}
Hwnd desktop_handle() { return desktop()->handle; }

bool is_top_level(const Window* w) { return w && w->parent == g_desktop; }

// Climbs until the parent is the desktop. The desktop itself, or a chain that breaks off, gives
// null.
Window* top_level_of(Window* w) {
  while (w && w->parent && w->parent != g_desktop) w = find(w->parent);
  return w && w->handle != g_desktop ? w : nullptr;
}

// A null window counts as visible here, because the walk ends without finding a hidden one;
// callers must check the handle themselves.
bool is_visible_chain(const Window* w) {
  for (; w; w = find(w->parent))
    if (!(w->style & STYLE_VISIBLE)) return false;
  return true;
}

bool is_enabled_chain(const Window* w) {
  for (; w && w->handle != g_desktop; w = find(w->parent))
    if (w->style & STYLE_DISABLED) return false;
  return true;
}

// In coordinates of the window's own top left corner. A window too small for its frame gets an
// empty area, not a negative one: width 10 with borders of 6 gives left 6 and right 4, and right
// is raised to 6.
Rect client_rect_local(const Window* w) {
  if (w->handle == g_desktop) return {0, 0, w->rect.width(), w->rect.height()};
  Insets in = frame_insets(w->style, is_top_level(w));
  Rect r{in.left, in.top + in.caption, w->rect.width() - in.right, w->rect.height() - in.bottom};
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

Point client_origin_desktop(const Window* w) {
  Rect wr = window_rect_desktop(w);
  Rect c = client_rect_local(w);
  return {wr.left + c.left, wr.top + c.top};
}

// Calls client_origin_desktop for the parent, which calls back here, up to the desktop. A child at
// 10, 10 in a frame at 100, 50 with a left border of 4, a top border of 4 and a caption of 18 lies
// at 114, 82.
Rect window_rect_desktop(const Window* w) {
  Point o{0, 0};
  if (const Window* p = find(w->parent)) o = client_origin_desktop(p);
  return {w->rect.left + o.x, w->rect.top + o.y, w->rect.right + o.x, w->rect.bottom + o.y};
}

// A copy of the handles, so a caller may destroy windows while going through it.
std::vector<Hwnd> all_windows() {
  std::vector<Hwnd> r;
  for (auto& [k, w] : g_windows) r.push_back(w->handle);
  return r;
}

Hwnd first_frame() { return find(g_frame) ? g_frame : nullptr; }

void reset_windows() {
  g_have_kept = false;
  g_kept.clear();
  g_kept_classes.clear();
  g_kept_class_values.clear();
  if (Window* d = find(g_desktop)) {
    // Taken out before the loop below, so the desktop's storage goes to the next desktop and not
    // among the spare blocks.
    g_spare_desktop_image = std::move(d->image);
    g_spare_desktop_plain = d->image_plain;
  }
  for (auto& [k, w] : g_windows) keep_spare_pixels(w->image);
  // No window gets a destroy message; the records simply go.
  g_windows.clear();
  g_classes.clear();
  g_desktop = nullptr;
  g_frame = nullptr;
  desktop();
}

// Must be called before a picture is drawn on. Otherwise make_desktop could skip its fill and
// restore_kept_windows could leave the drawing in place.
void image_may_change(Window* w) {
  w->image_plain = false;
  w->image_kept = false;
}

void keep_windows() {
  desktop();
  g_kept.clear();
  for (auto& [key, w] : g_windows) {
    // Set before the fields are copied, so the kept record carries the mark as well and a restored
    // window counts as unchanged again.
    w->image_kept = true;
    KeptWindow k;
    // The picture is moved out while the record is copied, so its pixels are copied once, into
    // k.picture, and not also into k.fields.
    Surface picture = std::move(w->image);
    k.fields = *w;
    w->image = std::move(picture);
    k.picture = w->image;
    g_kept.push_back(std::move(k));
  }
  g_kept_classes = g_classes;
  g_kept_class_values.clear();
  for (const auto& c : g_classes) g_kept_class_values.push_back(*c);
  g_kept_class_values.push_back(*mdi_client_class());
  g_kept_desktop = g_desktop;
  g_kept_frame = g_frame;
  g_have_kept = true;
}

bool have_kept_windows() { return g_have_kept; }

void restore_kept_windows() {
  // Without a kept state this is a plain reset.
  if (!g_have_kept) {
    reset_windows();
    return;
  }
  std::map<std::uintptr_t, std::unique_ptr<Window>> kept;
  for (const KeptWindow& k : g_kept) {
    const auto key = reinterpret_cast<std::uintptr_t>(k.fields.handle);
    std::unique_ptr<Window> w;
    if (auto it = g_windows.find(key); it != g_windows.end()) {
      // A window that still exists keeps its record, so its address stays the same; what remains
      // in g_windows after the loop was made later.
      w = std::move(it->second);
      g_windows.erase(it);
    } else {
      w = std::make_unique<Window>();  // destroyed since: made again
    }
    // The picture and its mark are taken before the assignment below, which overwrites both.
    Surface picture = std::move(w->image);
    const bool unchanged = w->image_kept;
    *w = k.fields;
    if (!unchanged) {
      // Back to the kept picture, in the storage it has when large enough.
      picture.pixels.assign(k.picture.pixels.begin(), k.picture.pixels.end());
      picture.width = k.picture.width;
      picture.height = k.picture.height;
      picture.bpp = k.picture.bpp;
      picture.stride = k.picture.stride;
    }
    w->image = std::move(picture);
    kept[key] = std::move(w);
  }
  // Windows made since go without a word, as at a reset.
  for (auto& [key, w] : g_windows) keep_spare_pixels(w->image);
  g_windows = std::move(kept);
  g_classes = g_kept_classes;
  // Written into the existing records, which undoes changes such as a new class cursor without
  // changing the pointers that windows hold.
  for (std::size_t i = 0; i < g_classes.size(); ++i) *g_classes[i] = g_kept_class_values[i];
  *mdi_client_class() = g_kept_class_values.back();
  g_desktop = g_kept_desktop;
  g_frame = g_kept_frame;
}

// Must follow whatever changes the window's rectangle or frame style. When size and depth already
// match, the picture is left untouched.
void sync_image(Window* w) {
  Rect c = client_rect_local(w);
  int bits = display_is_palette() ? 8 : 16;
  if (w->image.width != c.width() || w->image.height != c.height() || w->image.bpp != bits) {
    image_may_change(w);
    // A change of depth drops the old storage, so the resize starts from an empty picture.
    if (w->image.bpp != bits) w->image = Surface{};
    if (w->image.pixels.empty())
      take_spare_pixels(w->image, std::size_t(dib_row_bytes(std::max(0, c.width()), bits)) *
                                      std::size_t(std::max(0, c.height())));
    w->image.resize(c.width(), c.height(), bits);
  }
}

// Goes down from the desktop and takes the first visible child that holds the point, as children
// are stored front first. Right and bottom edges are outside: a window from 10 to 20 holds 10 to
// 19. A point on no child gives the window reached so far, in the end the desktop.
Window* window_at(Point p) {
  Window* cur = desktop();
  for (;;) {
    Window* hit = nullptr;
    for (Hwnd h : cur->children) {
      Window* c = find(h);
      if (!c || !(c->style & STYLE_VISIBLE)) continue;
      if (c->iconic && is_top_level(c)) continue;  // a minimised frame is off the desktop
      Rect r = window_rect_desktop(c);
      if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom) {
        hit = c;
        break;
      }
    }
    if (!hit) return cur;
    // Descend into the children only through the client area.
    Point co = client_origin_desktop(hit);
    Rect cl = client_rect_local(hit);
    // A point on the border or caption belongs to the window itself, even where a child's
    // rectangle reaches under it.
    if (p.x < co.x || p.y < co.y || p.x >= co.x + cl.width() || p.y >= co.y + cl.height()) return hit;
    cur = hit;
  }
}

bool apply_window_pos(Hwnd h, WindowPos pos) {
  Window* w = find(h);
  if (!w || h == g_desktop) return false;
  pos.hwnd = h;
  Rect old = w->rect;
  Rect old_client = client_rect_local(w);
  // Unused fields are filled with the present values, so the procedure sees a complete position in
  // the message.
  if (pos.flags & SWP_NOMOVE) {
    pos.x = old.left;
    pos.y = old.top;
  }
  if (pos.flags & SWP_NOSIZE) {
    pos.cx = old.width();
    pos.cy = old.height();
  }
  send_message(h, MSG_WINDOWPOSCHANGING, 0, LParam(&pos));
  w = find(h);
  if (!w) return false;
  // Read after the message, so changes the procedure made to the flags count, as do those to
  // position and size.
  std::uint32_t f = pos.flags;
  Rect nr = w->rect;
  if (!(f & SWP_NOMOVE)) {
    // The right and bottom edges come first because width() depends on left: from 10..110 to x 50,
    // right becomes 150 and then left 50. With left set first the width would be 60.
    nr.right = pos.x + nr.width();
    nr.bottom = pos.y + nr.height();
    nr.left = pos.x;
    nr.top = pos.y;
  }
  if (!(f & SWP_NOSIZE)) {
    nr.right = nr.left + std::max(0, pos.cx);
    nr.bottom = nr.top + std::max(0, pos.cy);
  }
  w->rect = nr;
  sync_image(w);
  if (!(f & SWP_NOZORDER)) {
    if (Window* p = find(w->parent)) {
      auto& ch = p->children;
      // Taken out before the new place is looked up. In the order A, B, C, placing C after A gives
      // A, C, B; an insert_after that is no sibling, or the window itself, puts it in front.
      ch.erase(std::remove(ch.begin(), ch.end(), h), ch.end());
      if (pos.insert_after == HWND_BOTTOM) {
        ch.push_back(h);
      } else if (pos.insert_after == HWND_TOP || pos.insert_after == HWND_TOPMOST) {
        ch.insert(ch.begin(), h);
      } else {
        auto it = std::find(ch.begin(), ch.end(), pos.insert_after);
        if (it == ch.end()) ch.insert(ch.begin(), h);
        else ch.insert(it + 1, h);
      }
    }
  }
  // Noted before the style changes, so only a window that was hidden is invalidated whole for
  // being shown.
  bool showing = (f & SWP_SHOWWINDOW) && !(w->style & STYLE_VISIBLE);
  if (f & SWP_SHOWWINDOW) w->style |= STYLE_VISIBLE;
  if (f & SWP_HIDEWINDOW) w->style &= ~STYLE_VISIBLE;
  if (showing && w->image.width > 0) {
    Rect all{0, 0, w->image.width, w->image.height};
    add_invalid(w, all, true);
  }
  mark_dirty();
  if (!(f & SWP_NOSIZE) && (nr.width() != old.width() || nr.height() != old.height()) && w->image.width > 0 &&
      !(f & SWP_NOREDRAW)) {
    // Redraw classes repaint whole; others only what the growth uncovered.
    std::uint32_t cs = w->cls ? w->cls->wc.style : 0;
    Rect all{0, 0, w->image.width, w->image.height};
    // Either flag is enough, whichever dimension changed.
    if (cs & (CLASS_HREDRAW | CLASS_VREDRAW)) {
      add_invalid(w, all, true);
    } else {
      // Growing from 100 to 120 in width alone invalidates the strip 100..120. If the height grows
      // too, add_invalid joins both strips into their bounding rectangle, which is then the whole
      // client area.
      if (old_client.width() < all.right) add_invalid(w, Rect{old_client.width(), 0, all.right, all.bottom}, true);
      if (old_client.height() < all.bottom) add_invalid(w, Rect{0, old_client.height(), all.right, all.bottom}, true);
    }
  }
  send_message(h, MSG_WINDOWPOSCHANGED, 0, LParam(&pos));
  // The procedure may have destroyed the window during the message, hence the new lookup before
  // activation.
  if (Window* w2 = find(h);
      w2 && !(f & SWP_NOACTIVATE) && is_top_level(w2) && (w2->style & STYLE_VISIBLE) && !(f & SWP_HIDEWINDOW))
    activate_top_level(h);
  return true;
}

}  // namespace wm

using namespace wm;

// Names are compared without regard to case, and a name already in use is refused. The class is
// copied, with its extra bytes limited to 0..4096.
bool register_class(const WindowClass& wc) {
  if (fault_hit(Fault::register_class)) return false;
  if (wc.class_name.empty() || !wc.proc) return false;
  desktop();
  std::string key = lower(wc.class_name);
  if (find_class(key)) return false;
  auto c = std::make_shared<ClassRec>();
  c->wc = wc;
  c->wc.window_extra = std::clamp(wc.window_extra, 0, 4096);
  c->key = key;
  g_classes.push_back(c);
  return true;
}

bool unregister_class(const std::string& name, Hinstance) {
  std::string key = lower(name);
  for (auto it = g_classes.begin(); it != g_classes.end(); ++it) {
    if ((*it)->key != key) continue;
    // Windows would outlive their entry in the list, so a class in use stays registered. The MDI
    // client class is not in the list and cannot be removed.
    for (auto& [k, w] : g_windows)
      if (w->cls == *it) return false;  // still in use
    g_classes.erase(it);
    return true;
  }
  return false;
}

Hwnd create_window(std::uint32_t ex_style, const std::string& class_name, const std::string& title,
                   std::uint32_t style, int x, int y, int w, int h, Hwnd parent, int menu_or_id, Hinstance instance,
                   void* create_params) {
  if (fault_hit(Fault::create_window)) return nullptr;
  desktop();
  auto cls = find_class(class_name);
  if (!cls) return nullptr;
  Window* pw = nullptr;
  if (style & STYLE_CHILD) {
    pw = find(parent);
    // A child needs a living parent other than the desktop. For other windows the desktop becomes
    // the parent and the given handle, if it exists, the owner.
    if (!pw || parent == g_desktop) return nullptr;
  } else {
    pw = desktop();
    if (!(style & STYLE_POPUP)) style |= STYLE_CAPTION | STYLE_CLIPSIBLINGS;  // overlapped windows
  }
  auto win = std::make_unique<Window>();
  Hwnd hwnd = new_handle();
  win->handle = hwnd;
  win->cls = cls;
  win->proc = cls->wc.proc;
  // Created hidden: the creation messages arrive before the window shows, and show_window at the
  // end makes it visible.
  win->style = style & ~STYLE_VISIBLE;
  win->ex_style = ex_style;
  win->id = (style & STYLE_CHILD) ? menu_or_id : 0;
  win->parent = pw->handle;
  win->owner = (style & STYLE_CHILD) ? nullptr : (find(parent) ? parent : nullptr);
  win->rect = {x, y, x + std::max(0, w), y + std::max(0, h)};
  win->title = title;
  win->words.assign(size_t(cls->wc.window_extra), 0);
  win->is_mdi_client = cls == mdi_client_class();
  // The unique_ptr is moved into the table next; the record itself does not move, so this pointer
  // stays good until a message is sent.
  Window* raw = win.get();
  g_windows[reinterpret_cast<std::uintptr_t>(hwnd)] = std::move(win);
  // New windows start in front of their siblings.
  pw->children.insert(pw->children.begin(), hwnd);
  if (!(style & STYLE_CHILD) && !find(g_frame)) {
    g_frame = hwnd;
    if (!headless()) sdl_set_title(title);
  }
  sync_image(raw);

  CreateStruct cs;
  cs.create_params = create_params;
  cs.instance = instance;
  cs.parent = (style & STYLE_CHILD) ? parent : nullptr;
  cs.x = x;
  cs.y = y;
  cs.cx = w;
  cs.cy = h;
  cs.style = style;
  cs.name = title;
  cs.class_name = class_name;
  MinMaxInfo mmi{};
  // Comes before MSG_NCCREATE, so a procedure must be ready for this message before it has seen
  // its CreateStruct.
  send_message(hwnd, MSG_GETMINMAXINFO, 0, LParam(&mmi));
  // Creation goes on only if MSG_NCCREATE returns nonzero and MSG_CREATE something other than -1.
  // A refusal destroys the window, so its procedure then still gets the destroy messages.
  if (!find(hwnd) || !send_message(hwnd, MSG_NCCREATE, 0, LParam(&cs))) {
    destroy_window(hwnd);
    return nullptr;
  }
  if (!find(hwnd) || send_message(hwnd, MSG_CREATE, 0, LParam(&cs)) == -1) {
    destroy_window(hwnd);
    return nullptr;
  }
  if (!find(hwnd)) return nullptr;
  Rect c = client_rect_local(find(hwnd));
  send_message(hwnd, MSG_SIZE, 0, make_lparam(c.width(), c.height()));
  if (Window* w2 = find(hwnd))
    send_message(hwnd, MSG_MOVE, 0, make_lparam(w2->rect.left + c.left, w2->rect.top + c.top));
  if (find(hwnd) && (style & STYLE_VISIBLE)) show_window(hwnd, SHOW_SHOW);
  return find(hwnd) ? hwnd : nullptr;
}

bool destroy_window(Hwnd h) {
  if (fault_hit(Fault::destroy_window)) return false;
  Window* w = find(h);
  if (!w || h == g_desktop || w->destroying) return false;
  // Stops a second entry: a procedure that calls destroy_window again from a destroy message gets
  // false.
  w->destroying = true;
  mdi_activate_next(h);
  if ((w = find(h)) == nullptr) return true;
  if (w->style & STYLE_VISIBLE) {
    w->style &= ~STYLE_VISIBLE;
    mark_dirty();
  }
  // Owned top-level windows go first, as on the desktop system.
  for (Hwnd o : all_windows())
    if (Window* ow = find(o); ow && ow->owner == h && !ow->destroying) destroy_window(o);
  // The window hears MSG_DESTROY before its children are destroyed and MSG_NCDESTROY after them.
  // Each message may end the window's life, hence the lookups in between.
  send_message(h, MSG_DESTROY, 0, 0);
  if ((w = find(h)) == nullptr) return true;
  // Copied because each child removes itself from w->children as it goes.
  std::vector<Hwnd> kids = w->children;
  for (Hwnd k : kids) destroy_window(k);
  send_message(h, MSG_NCDESTROY, 0, 0);
  if ((w = find(h)) == nullptr) return true;
  // Timers, queued messages and other references are dropped while the window is still in the
  // table; the erase below frees the record, so w must not be used after it.
  kill_timers_of(h);
  remove_messages_for(h);
  forget_window(h);
  unlink_from_parent(w);
  if (Window* p = find(w->parent); p && p->mdi_active == h) p->mdi_active = nullptr;
  keep_spare_pixels(w->image);
  g_windows.erase(reinterpret_cast<std::uintptr_t>(h));
  mark_dirty();
  return true;
}

bool is_window(Hwnd h) { return find(h) != nullptr; }
// The second test is needed because is_visible_chain returns true for a null window.
bool is_window_visible(Hwnd h) { return is_visible_chain(find(h)) && find(h); }
bool is_iconic(Hwnd h) {
  Window* w = find(h);
  return w && w->iconic;
}

bool move_window(Hwnd h, int x, int y, int w, int hh, bool repaint) {
  WindowPos p;
  p.x = x;
  p.y = y;
  p.cx = w;
  p.cy = hh;
  // SWP_NOREDRAW here only suppresses the invalidation after a change of size; the picture is
  // still resized and both position messages are sent.
  p.flags = SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : std::uint32_t(SWP_NOREDRAW));
  return apply_window_pos(h, p);
}

bool set_window_pos(Hwnd h, Hwnd insert_after, int x, int y, int w, int hh, std::uint32_t flags) {
  WindowPos p;
  p.insert_after = insert_after;
  p.x = x;
  p.y = y;
  p.cx = w;
  p.cy = hh;
  p.flags = flags;
  if (flags & SWP_FRAMECHANGED) redraw_frame(h);
  return apply_window_pos(h, p);
}

// Without SWP_NOACTIVATE, a visible top-level window is activated as well as raised.
bool bring_window_to_top(Hwnd h) { return set_window_pos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

bool get_window_rect(Hwnd h, Rect* out) {
  Window* w = find(h);
  if (!w || !out) return false;
  *out = window_rect_desktop(w);
  return true;
}

bool get_client_rect(Hwnd h, Rect* out) {
  Window* w = find(h);
  if (!w || !out) return false;
  Rect c = client_rect_local(w);
  *out = {0, 0, c.width(), c.height()};
  return true;
}

bool client_to_screen(Hwnd h, Point* p) {
  Window* w = find(h);
  if (!w || !p) return false;
  Point o = client_origin_desktop(w);
  p->x += o.x;
  p->y += o.y;
  return true;
}

bool screen_to_client(Hwnd h, Point* p) {
  Window* w = find(h);
  if (!w || !p) return false;
  Point o = client_origin_desktop(w);
  p->x -= o.x;
  p->y -= o.y;
  return true;
}

// The reverse of client_rect_local: 0, 0, 200, 100 with borders of 4, a caption of 18 and no menu
// becomes -4, -22, 204, 104.
bool adjust_window_rect(Rect* r, std::uint32_t style, bool menu) {
  if (!r) return false;
  Insets in = frame_insets(style, !(style & STYLE_CHILD));
  r->left -= in.left;
  r->top -= in.top + in.caption + (menu ? get_system_metrics(SM_CYMENU) : 0);
  r->right += in.right;
  r->bottom += in.bottom;
  return true;
}

Hwnd get_parent(Hwnd h) {
  Window* w = find(h);
  if (!w) return nullptr;
  // A child reports its parent, another window its owner, which is null if it has none; the
  // desktop is not reported as the parent of a top-level window.
  if (w->style & STYLE_CHILD) return w->parent;
  return w->owner;
}

Hwnd get_desktop_window() { return desktop_handle(); }

Hwnd window_from_point(Point screen) {
  Window* w = window_at(screen);
  return w ? w->handle : nullptr;
}

// Paints nothing itself: it fits the picture to the present frame and marks the display for a new
// composition.
bool redraw_frame(Hwnd h) {
  Window* w = find(h);
  if (!w) return false;
  sync_image(w);
  mark_dirty();
  return true;
}

}  // namespace plat
