// The layer's dialogs: the modal loop keeps the program's messages going
// and disables the owner; items answer the mouse, the keys and the script
// lines; each dialog leaves one line in the box log.
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "platform/dialog.h"
#include "platform/headless.h"
#include "platform/window.h"

using namespace plat;

namespace {

struct Event {
  std::uint32_t message;
  int id;
  int note;
};
std::vector<Event> g_events;
// Ends the dialog with the id of the first button clicked (1, 2 or 30).
void ending_proc(Hdlg d, std::uint32_t message, int id, int note) {
  g_events.push_back({message, id, note});
  if (message == DLG_OPEN) {
    list_add(d, 10, "Britannique 1", 0);
    list_add(d, 10, "Français 1", 2);
    list_add(d, 11, "HOTE", 7);
    list_select(d, 11, 0);
  }
  if (message == DLG_COMMAND && note == NOTE_CLICKED && (id == 1 || id == 2 || id == 30)) end_dialog(d, id);
  if (message == DLG_END_MESSAGE) end_dialog(d, id);
  if (message == DLG_CLOSE) end_dialog(d, 3);
}

DlgTemplate sample() {
  DlgTemplate t;
  t.caption = "Kestrane";
  t.width = 300;
  t.height = 200;
  t.items = {{1000, DlgItemKind::frame, {5, 5, 295, 60}, "Partie"},
             {1015, DlgItemKind::text, {15, 25, 285, 40}, "Nom de la partie"},
             {10, DlgItemKind::combo, {10, 70, 150, 90}, ""},
             {11, DlgItemKind::list, {10, 100, 150, 160}, ""},
             {12, DlgItemKind::edit, {160, 70, 290, 90}, "abc", false, false, false, 5},
             {20, DlgItemKind::check, {160, 100, 290, 116}, "Ping", false, true},
             {30, DlgItemKind::button, {160, 130, 230, 153}, "&Jouer"},
             {1, DlgItemKind::button, {20, 170, 90, 193}, "OK", true},
             {2, DlgItemKind::button, {100, 170, 170, 193}, "Annuler"}};
  return t;
}

Hwnd make_owner() {
  WindowClass wc;
  wc.class_name = "LayerDialogOwner";
  wc.proc = [](Hwnd h, std::uint32_t m, WParam w, LParam l) { return def_window_proc(h, m, w, l); };
  register_class(wc);
  return create_window(0, "LayerDialogOwner", "Owner", STYLE_CAPTION | STYLE_VISIBLE, 0, 0, 640, 480, nullptr, 0,
                       nullptr, nullptr);
}

class LayerDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    headless_reset();
    g_events.clear();
    owner = make_owner();
  }
  Hwnd owner = nullptr;
};

// The script's lines each go through the procedure as a player's input would.
TEST_F(LayerDialog, ScriptLinesReachTheProcedureAndTheLogShowsTextsAndRows) {
  headless_script_line("choose 11 0");
  headless_script_line("choose 10 1");
  headless_script_line("button 20");
  headless_script_line("button 30");
  EXPECT_EQ(dialog_box(owner, sample(), ending_proc), 30);
  ASSERT_GE(g_events.size(), 4u);
  EXPECT_EQ(g_events[0].message, DLG_OPEN);
  EXPECT_EQ(g_events[1].id, 11);
  EXPECT_EQ(g_events[1].note, NOTE_SELCHANGE);
  EXPECT_EQ(g_events[2].id, 10);
  EXPECT_EQ(g_events[3].id, 20);
  EXPECT_EQ(g_events[3].note, NOTE_CLICKED);
  const auto& log = headless_box_log();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].caption, "Kestrane");
  EXPECT_EQ(log[0].text, "Nom de la partie\nBritannique 1\nFrançais 1\nHOTE\nabc");
  EXPECT_EQ(log[0].type, DIALOG_RECORD);
  EXPECT_EQ(log[0].answer, 30);
}

TEST_F(LayerDialog, TheOwnerIsDisabledWhileModalAndTimersKeepRunning) {
  static int ticks = 0;
  static bool owner_enabled_inside = true;
  static Hwnd seen_owner = nullptr;
  ticks = 0;
  seen_owner = owner;
  set_timer(nullptr, 0, 100, [](Hwnd, std::uint32_t, std::uintptr_t, std::uint32_t) {
    ++ticks;
    owner_enabled_inside = is_window_enabled(seen_owner);
  });
  headless_script_line("wait 350");
  headless_script_line("answer cancel");
  EXPECT_EQ(dialog_box(owner, sample(), ending_proc), 2);
  EXPECT_EQ(ticks, 3);
  EXPECT_FALSE(owner_enabled_inside);
  EXPECT_TRUE(is_window_enabled(owner));
}

// An answer given before the dialog opens waits for it; message 1124 ends
// a dialog with the result it carries; the close box reaches the procedure.
TEST_F(LayerDialog, AnswersEndMessageAndCloseBox) {
  headless_answer_box(ID_OK);
  EXPECT_EQ(dialog_box(owner, sample(), ending_proc), 1);

  static Hdlg opened = 0;
  auto proc = [](Hdlg d, std::uint32_t m, int id, int note) {
    if (m == DLG_OPEN) opened = d;
    ending_proc(d, m, id, note);
  };
  set_timer(nullptr, 0, 50, [](Hwnd h, std::uint32_t, std::uintptr_t id, std::uint32_t) {
    kill_timer(h, id);
    send_dialog_message(opened, DLG_END_MESSAGE, 7, 0);
  });
  headless_script_line("wait 60");
  EXPECT_EQ(dialog_box(owner, sample(), proc), 7);

  set_timer(nullptr, 0, 10, [](Hwnd h, std::uint32_t, std::uintptr_t id, std::uint32_t) {
    kill_timer(h, id);
    const Rect r = dialog_rect(opened);
    headless_script_line("click " + std::to_string(r.right - 10) + " " + std::to_string(r.top + 10));
  });
  headless_script_line("wait 20");
  EXPECT_EQ(dialog_box(owner, sample(), proc), 3);
}

// The mouse: a button acts on release over it, a list row twice clicked
// is a double click, a drop-down list opens and takes a row; the keys:
// typing into the edit with its limit, Enter the default button.
TEST_F(LayerDialog, MouseAndKeys) {
  Hdlg d = create_dialog(owner, sample(), ending_proc);
  ASSERT_NE(d, 0u);
  const Rect r = dialog_rect(d);
  // The client origin lies inside the frame, under the caption.
  const int ox = r.left + 3, oy = r.top + 3 + 18;
  auto at = [&](int x, int y) { return std::to_string(ox + x) + " " + std::to_string(oy + y); };
  headless_script_line("click " + at(20, 104));          // row 0 of list 11
  headless_script_line("click " + at(20, 104));          // again: a double click
  headless_script_line("click " + at(20, 80));           // drops list 10
  headless_script_line("click " + at(20, 90 + 16 + 8));  // its second row
  headless_script_line("press " + at(165, 140));         // "&Jouer" pressed...
  headless_script_line("release " + at(5, 5));           // ...released elsewhere: nothing
  headless_script_line("click " + at(170, 80));          // focus to the edit
  for (const char* k : {"X", "Y", "Z", "W"}) headless_script_line(std::string("key ") + k);
  headless_run();
  std::vector<std::pair<int, int>> commands;
  for (const Event& e : g_events)
    if (e.message == DLG_COMMAND) commands.push_back({e.id, e.note});
  const std::vector<std::pair<int, int>> want = {{11, NOTE_DBLCLK}, {10, NOTE_SELCHANGE}};
  EXPECT_EQ(commands, want);  // row 0 was already chosen: no change, then the double click
  EXPECT_EQ(list_selection(d, 10), 1);
  EXPECT_EQ(item_text(d, 12), "abcxy");  // five bytes at most

  edit_select_all(d, 12);
  headless_script_line("key Q");
  headless_run();
  EXPECT_EQ(item_text(d, 12), "q");
  headless_script_line("key RETURN");
  headless_run();
  EXPECT_FALSE(dialog_exists(d));  // Enter clicked the default "OK"
  ASSERT_EQ(headless_box_log().size(), 1u);
  EXPECT_EQ(headless_box_log()[0].answer, 1);
}

// A disabled or missing control cannot be clicked by the script: the run fails.
TEST_F(LayerDialog, ScriptFailsOnDisabledOrMissingControls) {
  auto run = [&](const char* line, bool disable) {
    headless_reset();
    owner = make_owner();
    Hdlg d = create_dialog(owner, sample(), ending_proc);
    if (disable) enable_item(d, 1, false);
    headless_script_line(line);
    headless_run();
  };
  EXPECT_DEATH(run("answer ok", true), "no such control");
  EXPECT_DEATH(run("button 99", false), "no such control");
  EXPECT_DEATH(run("choose 11 5", false), "no such row");
}

TEST_F(LayerDialog, ThreeStateChecksAndTheModelessDialogsPlace) {
  Hdlg d = create_dialog(owner, sample(), ending_proc);
  set_check(d, 20, 2);
  EXPECT_EQ(check_state(d, 20), 2);
  set_check(d, 99, 1);  // no such item: nothing
  const Rect r = dialog_rect(d);
  EXPECT_EQ(r.left, (1024 - r.width()) / 2);
  EXPECT_EQ(r.top, (768 - r.height()) / 3);
  EXPECT_EQ(list_datum(d, 10, 1), 2u);
  EXPECT_EQ(list_datum(d, 10, 9), 0u);
  EXPECT_EQ(foremost_dialog(), d);
  end_dialog(d, 0);
  EXPECT_TRUE(open_dialogs().empty());
}

}  // namespace
