// The frame / MDI client / MDI child arrangement: the built-in client class,
// the default frame and child procedures.
#include "platform/wm_internal.h"

namespace plat {
namespace wm {

// Runs a frame, an MDI client inside it and the child windows inside that client. The client
// procedure answers MDI messages and the frame procedure keeps the client as large as the frame's
// client area; both pass the focus on to the child held in the client's mdi_active. The child
// procedure goes the other way and turns a gained focus into an activation. Messages that these
// procedures do not handle go to def_window_proc.
bool is_mdi_client_class(const std::string& lower_name) { return lower_name == "mdiclient"; }

// Made on the first call and shared from then on. create_window compares a window's class with
// this pointer to set is_mdi_client, so there must be one record, not equal copies.
std::shared_ptr<ClassRec> mdi_client_class() {
  static std::shared_ptr<ClassRec> rec = [] {
    auto r = std::make_shared<ClassRec>();
    r->wc.class_name = "MDICLIENT";
    r->wc.proc = mdi_client_proc;
    r->wc.background = 12 + 1;  // application workspace colour
    r->key = "mdiclient";
    return r;
  }();
  return rec;
}

LResult mdi_client_proc(Hwnd h, std::uint32_t msg, WParam wp, LParam lp) {
  Window* w = find(h);
  if (!w) return 0;
  switch (msg) {
    case MSG_MDIACTIVATE: mdi_activate(h, Hwnd(wp)); return 0;
    // The stored handle is looked up first, so a child that no longer exists is reported as null.
    case MSG_MDIGETACTIVE: return LResult(find(w->mdi_active) ? w->mdi_active : nullptr);
    case MSG_MDIDESTROY: {
      Window* c = find(Hwnd(wp));
      // The parent test limits the message to this client's own children; another window's handle
      // is ignored.
      if (c && c->parent == h) destroy_window(Hwnd(wp));
      return 0;
    }
    case MSG_MDIRESTORE: {
      Window* c = find(Hwnd(wp));
      if (c && c->parent == h) show_window(Hwnd(wp), SHOW_RESTORE);
      return 0;
    }
    case MSG_SETFOCUS:
      if (find(w->mdi_active)) set_focus(w->mdi_active);
      return 0;
    default: return def_window_proc(h, msg, wp, lp);
  }
}

}  // namespace wm

using namespace wm;

LResult def_frame_proc(Hwnd frame, Hwnd client, std::uint32_t msg, WParam wp, LParam lp) {
  Window* f = find(frame);
  if (!f) return 0;
  switch (msg) {
    case MSG_SIZE:
      if (Window* c = find(client); c && c->parent == frame && wp != 1) {
        // Only the size of this rectangle is used: a child's position counts from its parent's
        // client origin, so the client goes to 0, 0 whatever the frame's borders are.
        Rect cr = client_rect_local(f);
        move_window(client, 0, 0, cr.width(), cr.height(), true);
      }
      return 0;
    case MSG_SETFOCUS:
      if (Window* c = find(client); c && find(c->mdi_active)) set_focus(c->mdi_active);
      return 0;
    default: return def_window_proc(frame, msg, wp, lp);
  }
}

LResult def_mdi_child_proc(Hwnd h, std::uint32_t msg, WParam wp, LParam lp) {
  Window* w = find(h);
  if (!w) return 0;
  switch (msg) {
    case MSG_SETFOCUS:
      // Nothing is activated when this child is already the active one, so focus arriving as a
      // result of its activation does not start another.
      if (Window* p = find(w->parent); p && p->is_mdi_client && p->mdi_active != h) mdi_activate(p->handle, h);
      return 0;
    default: break;
  }
  return def_window_proc(h, msg, wp, lp);
}

Hwnd create_mdi_window(const std::string& class_name, const std::string& title, std::uint32_t style, int x, int y,
                       int w, int h, Hwnd mdi_client, Hinstance instance, LParam param) {
  Window* c = find(mdi_client);
  if (!c || !c->is_mdi_client) return nullptr;
  // A client that allows all child styles takes them as given (hidden until
  // shown when not visible); otherwise children get the full frame and show.
  if (!(c->style & STYLE_MDI_ALLCHILDSTYLES))
    style |= STYLE_CAPTION | STYLE_SYSMENU | STYLE_THICKFRAME | STYLE_MINIMIZEBOX | STYLE_MAXIMIZEBOX | STYLE_VISIBLE;
  return create_window(0, class_name, title, style | STYLE_CHILD | STYLE_CLIPSIBLINGS, x, y, w, h, mdi_client, 0,
                       instance, reinterpret_cast<void*>(param));
}

}  // namespace plat
