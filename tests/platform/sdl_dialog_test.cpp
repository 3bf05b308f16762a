// The layer's dialogs in the real window (SDL's dummy video driver): a
// dialog shows over the frame, and a click of real SDL events over its
// button reaches its procedure as the command, once, on release.
#include "platform/dialog.h"
#include "platform/wm_internal.h"
#include "sdl_fixture.h"

using namespace sdl_test;

namespace {

std::vector<std::pair<int, int>> commands;

void record_commands(Hdlg, std::uint32_t message, int id, int notification) {
  if (message == DLG_COMMAND) commands.emplace_back(id, notification);
}

TEST_F(Sdl, ADialogShowsOverTheFrameAndItsButtonTakesARealClick) {
  commands.clear();
  wm::compose();
  const std::vector<std::uint32_t> before = wm::composed_pixels();
  DlgTemplate t;
  t.caption = "Essai";
  t.width = 200;
  t.height = 100;
  t.items = {{7, DlgItemKind::button, {0, 0, 200, 100}, "OK", true}};
  const Hdlg d = create_dialog(frame, t, record_commands);
  ASSERT_NE(d, 0u);
  drain();
  const Rect r = dialog_rect(d);
  const int x = (r.left + r.right) / 2, y = r.bottom - 10;
  wm::compose();
  const std::vector<std::uint32_t>& after = wm::composed_pixels();
  ASSERT_EQ(after.size(), before.size());
  EXPECT_NE(after[std::size_t(y * 640 + x)], before[std::size_t(y * 640 + x)]) << "the dialog is not shown";

  push({motion_event(x, y), button_event(true, x, y)});
  drain();
  EXPECT_TRUE(commands.empty()) << "a button acts on release";
  push({button_event(false, x, y)});
  drain();
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0], std::make_pair(7, NOTE_CLICKED));
  end_dialog(d, 0);
  drain();
  EXPECT_FALSE(dialog_exists(d));
}

}  // namespace
