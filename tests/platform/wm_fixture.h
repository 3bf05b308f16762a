// Shared set-up of the window-manager tests: a fresh headless layer, a frame
// with an MDI client and children whose procedures record what they get.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "platform/headless.h"
#include "platform/window.h"

namespace wm_test {

struct Seen {
  plat::Hwnd hwnd;
  std::uint32_t msg;
  plat::WParam wp;
  plat::LParam lp;
  std::uint32_t swp_flags;  // WINDOWPOSCHANGED only
};

inline std::vector<Seen>& seen() {
  static std::vector<Seen> s;
  return s;
}

inline plat::Hwnd& client() {
  static plat::Hwnd h = nullptr;
  return h;
}

// While set, every window but this one answers 0 (nowhere) to hit tests.
inline plat::Hwnd& modal() {
  static plat::Hwnd h = nullptr;
  return h;
}

// Called for every message a child gets before the default handling; a
// non-negative answer is returned as the result.
using Hook = plat::LResult (*)(plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam);
inline Hook& child_hook() {
  static Hook h = nullptr;
  return h;
}

inline void record(plat::Hwnd h, std::uint32_t m, plat::WParam wp, plat::LParam lp) {
  std::uint32_t f = 0;
  if (m == plat::MSG_WINDOWPOSCHANGED && lp) f = reinterpret_cast<const plat::WindowPos*>(lp)->flags;
  seen().push_back({h, m, wp, lp, f});
}

inline plat::LResult frame_proc(plat::Hwnd h, std::uint32_t m, plat::WParam wp, plat::LParam lp) {
  record(h, m, wp, lp);
  if (modal() && h != modal() && m == plat::MSG_NCHITTEST) return 0;
  if (m == plat::MSG_CREATE) {
    plat::ClientCreateStruct ccs;
    client() = plat::create_window(0, "MDICLIENT", "",
                                   plat::STYLE_CHILD | plat::STYLE_VISIBLE | plat::STYLE_CLIPCHILDREN |
                                       plat::STYLE_MDI_ALLCHILDSTYLES,
                                   0, 0, 0, 0, h, 1, nullptr, &ccs);
    return 0;
  }
  return plat::def_frame_proc(h, client(), m, wp, lp);
}

inline plat::LResult child_proc(plat::Hwnd h, std::uint32_t m, plat::WParam wp, plat::LParam lp) {
  record(h, m, wp, lp);
  if (modal() && h != modal() && m == plat::MSG_NCHITTEST) return 0;
  if (child_hook()) {
    plat::LResult r = child_hook()(h, m, wp, lp);
    if (r >= 0) return r;
  }
  return plat::def_mdi_child_proc(h, m, wp, lp);
}

inline int count(plat::Hwnd h, std::uint32_t m) {
  int n = 0;
  for (auto& s : seen())
    if (s.hwnd == h && s.msg == m) ++n;
  return n;
}

inline std::vector<Seen> of(plat::Hwnd h, std::uint32_t lo, std::uint32_t hi) {
  std::vector<Seen> r;
  for (auto& s : seen())
    if (s.hwnd == h && s.msg >= lo && s.msg <= hi) r.push_back(s);
  return r;
}

// A frame that fills the desktop (caption style dropped after creation, as
// the game does), its MDI client, and two bordered children: `lower` at
// (40, 60) and `upper` at (100, 80), both 300 x 200 outside.
class Desk : public ::testing::Test {
 protected:
  plat::Hwnd frame = nullptr, lower = nullptr, upper = nullptr;
  void SetUp() override {
    plat::headless_reset();
    seen().clear();
    modal() = nullptr;
    child_hook() = nullptr;
    plat::WindowClass fc;
    fc.proc = frame_proc;
    fc.class_name = "TestFrame";
    ASSERT_TRUE(plat::register_class(fc));
    plat::WindowClass cc;
    cc.proc = child_proc;
    cc.style = plat::CLASS_DBLCLKS;
    cc.window_extra = 2;
    cc.class_name = "TestChild";
    ASSERT_TRUE(plat::register_class(cc));
    frame = plat::create_window(0, "TestFrame", "Frame",
                                plat::STYLE_CLIPCHILDREN | plat::STYLE_CAPTION | plat::STYLE_SYSMENU, 0, 0, 1024, 768,
                                nullptr, 0, nullptr, nullptr);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(client(), nullptr);
    plat::set_window_long(frame, plat::WL_STYLE, long(plat::STYLE_CLIPCHILDREN));
    lower = plat::create_mdi_window("TestChild", "lower", plat::STYLE_BORDER | plat::STYLE_VISIBLE, 40, 60, 300, 200,
                                    client(), nullptr, 0);
    upper = plat::create_mdi_window("TestChild", "upper", plat::STYLE_BORDER | plat::STYLE_VISIBLE, 100, 80, 300, 200,
                                    client(), nullptr, 0);
    ASSERT_NE(lower, nullptr);
    ASSERT_NE(upper, nullptr);
    plat::show_window(frame, plat::SHOW_NORMAL);
    drain();
    seen().clear();
  }
  void TearDown() override {
    modal() = nullptr;
    child_hook() = nullptr;
  }
  // Dispatches what is queued (first paints and the like).
  static void drain() {
    plat::Msg m;
    while (plat::peek_message(&m, nullptr, 0, 0, plat::PEEK_REMOVE)) plat::dispatch_message(&m);
  }
  // Desktop position of a client point of a window.
  static plat::Point at(plat::Hwnd h, int x, int y) {
    plat::Point p{x, y};
    plat::client_to_screen(h, &p);
    return p;
  }
  static std::string xy(plat::Point p) { return std::to_string(p.x) + " " + std::to_string(p.y); }
  static void script(const std::vector<std::string>& lines) {
    for (auto& l : lines) plat::headless_script_line(l);
  }
};

}  // namespace wm_test
