// Test hooks of the headless backend: a fresh layer per test, script lines
// fed in-process, the virtual clock, the message-box log and answers, the
// file-dialog answers, activation and window images.
//
// Script commands (KSN_SCRIPT=FILE, or headless_script_line), coordinates in
// desktop pixels:
//   wait MS | move X Y | press X Y [right] | release X Y [right] |
//   click X Y [right] | dclick X Y | key NAME | keydown NAME | keyup NAME |
//   activate | deactivate | answer yes|no|ok|cancel | file PATH | shot FILE.png |
//   shot FILE.png frame N (the desktop as the N-th frame from now shows it) |
//   close | quit | button ID | choose ID ROW
// `answer ok|cancel` answers the open box, else clicks 1 or 2 of the foremost
// dialog, else waits for the next box or dialog. `button` clicks a control of
// the foremost dialog, `choose` selects a row of its list; a control that is
// missing or disabled fails the run.
// Blank lines and lines starting with '#' are skipped.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "platform/backend.h"
#include "platform/surface.h"
#include "platform/types.h"

namespace plat {

// Starts the layer afresh on the headless backend (windows, classes, queue,
// timers, keys, boxes, clock and drawing substrate). In this test mode a loop
// that would block with no script left and nothing due aborts the program
// instead of hanging.
void headless_reset(const PlatformConfig& cfg);
void headless_reset();  // 1024 x 768, high colour
// For a test that makes the same windows before each of many runs (a fuzz
// target's frame): keeps the windows as they stand now, with their classes,
// pictures, activation and focus, so that headless_reset_kept starts the
// layer afresh as headless_reset does but with those windows back as they
// were kept, in place of a fresh desktop; windows made since go without
// messages. False (nothing kept) when a message waits or a timer runs.
// headless_reset forgets them.
bool headless_keep_windows();
void headless_reset_kept();  // as headless_reset when nothing is kept

// Appends a script line; message loops consume it when their queue is empty.
void headless_script_line(const std::string& line);
// True when no script line and no pending wait remain.
bool headless_script_done();
// Runs a plain message loop (get, translate, dispatch) until the script is
// done and the queue is empty, or until the quit message; returns the number
// of messages dispatched. The quit message is left for the caller to see
// through headless_quit_seen.
int headless_run();
bool headless_quit_seen();

// Frames presented since the layer started: message-loop passes, sleep_ms
// and window drawing present what changed, at most once every 16 virtual ms.
std::uint64_t headless_presented_frames();

// Moves the virtual clock forward without running any loop.
void headless_advance(std::uint32_t ms);

// Every message box shown: caption, text, type and the answer given.
struct BoxRecord {
  std::string caption;
  std::string text;
  std::uint32_t type = 0;
  int answer = 0;  // a dialog's record: its result
};
// The type of a dialog's record (its text: the dialog's texts and list rows).
constexpr std::uint32_t DIALOG_RECORD = 0xD1A10000u;
const std::vector<BoxRecord>& headless_box_log();
void headless_clear_box_log();
// Answers the open box, or else the next one (ID_OK, ID_YES, ID_NO...). An
// answer that is none of the box's buttons aborts the test.
void headless_answer_box(int answer);

// The application's activation, as the script's activate and deactivate.
void headless_set_active(bool active);

// The next `file` answer of the script, for the file-name dialogs. False
// when the script gave none (the dialog is then cancelled).
bool headless_take_file_answer(std::string* path);
// The next `text` line's answer: false for `text` alone (cancelled) or when
// no line waits.
bool headless_take_text_answer(std::string* text);

// A window's retained client image, null for a bad handle.
const Surface* headless_window_image(Hwnd);
// The composed desktop as 5-5-5 pixels, row after row.
std::vector<std::uint16_t> headless_desktop_555();
// Writes the composed desktop as a PNG (the script's shot).
bool headless_shot(const std::string& path);

}  // namespace plat
