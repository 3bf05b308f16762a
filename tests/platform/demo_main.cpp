// A small program on the platform layer alone: a frame with an MDI client and
// one child that paints itself blue and draws a red square where it is
// clicked; closing the frame asks first. It stands in for the game when the
// layer is tried on its own (KSN_BACKEND, KSN_SCRIPT as for the game).
#include <cstdio>
#include "platform/backend.h"
#include "platform/gdi.h"
#include "platform/window.h"

using namespace plat;

namespace {

Hwnd g_client = nullptr;

LResult frame_proc(Hwnd h, std::uint32_t m, WParam wp, LParam lp) {
  switch (m) {
    case MSG_CREATE: {
      ClientCreateStruct ccs;
      g_client = create_window(0, "MDICLIENT", "", STYLE_CHILD | STYLE_VISIBLE | STYLE_CLIPCHILDREN, 0, 0, 0, 0, h, 1,
                               nullptr, &ccs);
      return 0;
    }
    case MSG_CLOSE:
      if (message_box(h, "Quitter la d\xE9mo ?", "Question", MB_YESNO | MB_ICONQUESTION) == ID_YES) destroy_window(h);
      return 0;
    case MSG_DESTROY: post_quit_message(0); return 0;
    default: return def_frame_proc(h, g_client, m, wp, lp);
  }
}

void fill(Hdc dc, const Rect& r, ColorRef c) {
  Hbrush b = create_solid_brush(c);
  fill_rect(dc, r, b);
  delete_object(b);
}

LResult child_proc(Hwnd h, std::uint32_t m, WParam wp, LParam lp) {
  switch (m) {
    case MSG_PAINT: {
      PaintStruct ps;
      Hdc dc = begin_paint(h, &ps);
      Rect r;
      get_client_rect(h, &r);
      if (dc) fill(dc, r, rgb(0, 0, 160));
      end_paint(h, &ps);
      return 0;
    }
    case MSG_LBUTTONDOWN: {
      Hdc dc = get_dc(h);
      int x = lparam_x(lp), y = lparam_y(lp);
      if (dc) fill(dc, Rect{x - 10, y - 10, x + 10, y + 10}, rgb(255, 0, 0));
      release_dc(h, dc);
      return 0;
    }
    default: return def_mdi_child_proc(h, m, wp, lp);
  }
}

}  // namespace

int main() {
  if (!platform_init(config_from_environment(false))) {
    std::fprintf(stderr, "platform_demo: the display could not be opened\n");
    return 1;
  }
  WindowClass fc;
  fc.proc = frame_proc;
  fc.class_name = "DemoFrame";
  fc.cursor = load_cursor(nullptr, 32512);
  WindowClass cc;
  cc.proc = child_proc;
  cc.style = CLASS_DBLCLKS;
  cc.class_name = "DemoChild";
  cc.cursor = load_cursor(nullptr, 32512);
  if (!register_class(fc) || !register_class(cc)) return 1;
  int w = get_system_metrics(SM_CXSCREEN), h = get_system_metrics(SM_CYSCREEN);
  Hwnd frame = create_window(0, "DemoFrame", "D\xE9mo",
                             STYLE_CLIPCHILDREN | STYLE_CAPTION | STYLE_SYSMENU | STYLE_MINIMIZEBOX, 0, 0, w, h,
                             nullptr, 0, nullptr, nullptr);
  if (!frame) return 1;
  create_mdi_window("DemoChild", "Vue", STYLE_CAPTION | STYLE_THICKFRAME | STYLE_SYSMENU, 40, 30, 400, 300, g_client,
                    nullptr, 0);
  show_window(frame, SHOW_NORMAL);
  Msg msg;
  while (get_message(&msg, nullptr, 0, 0)) {
    translate_message(&msg);
    dispatch_message(&msg);
  }
  platform_shutdown();
  return int(msg.wparam);
}
