// The headless script against a small drawing program: clicks draw squares
// through the drawing calls, `shot` writes the composed desktop as a PNG that
// shows them; boxes are logged to KSN_BOX_LOG; file answers; palette display.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "wm_fixture.h"
#include "platform/gdi.h"
#include "platform/surface.h"
#include "png_picture.h"
#include "temp_folder.h"

using namespace plat;
using namespace wm_test;

namespace {

// The folder of this test program; the demo program is built next to it.
std::string bin_dir() {
  char self[4096] = {};
  // readlink writes no terminating zero, so the string is built from the returned length. A failed
  // call falls back to the current folder.
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return ".";
  std::string bin(self, size_t(n));
  // Cuts at the last slash and drops it: "/build/bin/tests" gives "/build/bin".
  return bin.substr(0, bin.rfind('/'));
}

// A fresh folder among the test process's own.
std::string temp_dir() {
  const std::string dir = make_fresh_folder(test_temp_parent(), "");
  // The failure is recorded without stopping the caller, which then goes on with an empty folder
  // name.
  if (dir.empty()) ADD_FAILURE() << "no temporary folder";
  return dir;
}

// Draws a red 20 x 20 square where it is clicked.
LResult paint_hook(Hwnd h, std::uint32_t m, WParam, LParam lp) {
  if (m != MSG_LBUTTONDOWN) return -1;
  Hdc dc = get_dc(h);
  Hbrush red = create_solid_brush(rgb(255, 0, 0));
  // The point clicked is the square's top left corner, so tests look for red to the right of it
  // and below it.
  Rect r{lparam_x(lp), lparam_y(lp), lparam_x(lp) + 20, lparam_y(lp) + 20};
  fill_rect(dc, r, red);
  release_dc(h, dc);
  delete_object(red);
  return 0;
}

}  // namespace

TEST_F(Desk, ShotShowsWhatTheProgramDrewAfterAClick) {
  child_hook() = paint_hook;
  std::string dir = temp_dir();
  std::string shot = dir + "/desk.png";
  // The point is in desktop coordinates: the same numbers place the click and index the picture of
  // the whole desktop.
  Point p = at(upper, 40, 50);
  script({"click " + xy(p), "wait 50", "shot " + shot});
  headless_run();
  Png png;
  ASSERT_TRUE(read_png(shot, &png));
  EXPECT_EQ(png.w, 1024);
  EXPECT_EQ(png.h, 768);
  const std::uint8_t* in = png.at(p.x + 10, p.y + 10);
  EXPECT_EQ(in[0], 255);
  EXPECT_EQ(in[1], 0);
  EXPECT_EQ(in[2], 0);
  // 25 pixels right of the click is 5 past the square's edge, so this pixel fails the test if the
  // fill spreads beyond its 20 pixels.
  const std::uint8_t* out = png.at(p.x + 25, p.y + 10);
  EXPECT_FALSE(out[0] == 255 && out[1] == 0 && out[2] == 0);
  // The 1-pixel border of the child is drawn by the layer, in black.
  Rect wr;
  get_window_rect(upper, &wr);
  const std::uint8_t* border = png.at(wr.left, wr.top + 50);
  // The channels are unsigned, so their sum is 0 only when each of them is 0.
  EXPECT_EQ(border[0] + border[1] + border[2], 0);
  // The file goes first, because rmdir removes only an empty folder.
  std::remove(shot.c_str());
  rmdir(dir.c_str());
}

TEST_F(Desk, BoxLogFileGetsOneLinePerBox) {
  std::string dir = temp_dir();
  std::string log = dir + "/boxes.txt";
  setenv("KSN_BOX_LOG", log.c_str(), 1);
  // One answer is queued for two boxes: the Yes/No box takes it, and the box with a single button
  // returns ID_OK without one.
  headless_answer_box(ID_YES);
  EXPECT_EQ(message_box(frame, "Texte\nsur deux lignes", "Question", MB_YESNO), ID_YES);
  EXPECT_EQ(message_box(nullptr, "Fin", "Info", MB_OK), ID_OK);
  // The variable belongs to the whole process; left set, it would make the boxes of later tests
  // log to a removed folder.
  unsetenv("KSN_BOX_LOG");
  std::ifstream f(log);
  std::stringstream all;
  all << f.rdbuf();
  // Caption, text and answer are separated by tabs. The line break inside the text is written as a
  // backslash and an n, which keeps each box on one line.
  EXPECT_EQ(all.str(), "Question\tTexte\\nsur deux lignes\tyes\nInfo\tFin\tok\n");
  EXPECT_TRUE(is_window_enabled(frame));
  std::remove(log.c_str());
  rmdir(dir.c_str());
}

TEST_F(Desk, FileAnswersAreTakenInOrder) {
  // The path runs to the end of the script line, so the space in "my game.sav" belongs to it.
  script({"file C:\\saves\\my game.sav", "file /tmp/b"});
  headless_run();
  std::string path;
  ASSERT_TRUE(headless_take_file_answer(&path));
  EXPECT_EQ(path, "C:\\saves\\my game.sav");
  ASSERT_TRUE(headless_take_file_answer(&path));
  EXPECT_EQ(path, "/tmp/b");
  EXPECT_FALSE(headless_take_file_answer(&path));
}

TEST_F(Desk, ScriptIgnoresMalformedLines) {
  // The one good click comes last: the pointer reaches (5, 5) only if each bad line before it was
  // skipped and did not end the script.
  script({"click 10", "press x y", "key NOSUCHKEY", "dance", "# a comment", "", "click 5 5"});
  headless_run();
  EXPECT_TRUE(headless_script_done());
  Point p;
  get_cursor_pos(&p);
  EXPECT_EQ(p.x, 5);
  EXPECT_EQ(p.y, 5);
}

TEST(PaletteDisplay, ImagesHoldIndexesShownThroughTheHardwarePalette) {
  PlatformConfig cfg;
  cfg.display = DisplayKind::palette;
  cfg.desktop_width = 800;
  cfg.desktop_height = 600;
  headless_reset(cfg);
  WindowClass c;
  c.proc = def_window_proc;
  c.class_name = "P";
  ASSERT_TRUE(register_class(c));
  Hwnd w = create_window(0, "P", "", STYLE_POPUP | STYLE_VISIBLE, 100, 100, 50, 40, nullptr, 0, nullptr, nullptr);
  Surface* img = window_image(w);
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->bpp, 8);
  EXPECT_EQ(img->width, 50);
  // One byte a pixel: row 3, column 4 of the image. With the window at (100, 100), it shows at
  // column 104, row 103 of the desktop.
  img->pixels[size_t(3) * size_t(img->stride) + 4] = 249;
  window_image_changed(w, Rect{4, 3, 5, 4});
  std::vector<std::uint16_t> desk = headless_desktop_555();
  ASSERT_EQ(desk.size(), size_t(800 * 600));
  const PaletteEntry& e = hardware_palette()[249];
  EXPECT_EQ(desk[size_t(103) * 800 + 104], colour_to_555(rgb(e.red, e.green, e.blue)));
}

TEST(Resize, WindowImageKeepsWhatOverlaps) {
  headless_reset();
  WindowClass c;
  c.proc = def_window_proc;
  c.class_name = "R";
  ASSERT_TRUE(register_class(c));
  Hwnd w = create_window(0, "R", "", STYLE_POPUP, 0, 0, 40, 30, nullptr, 0, nullptr, nullptr);
  Surface* img = window_image(w);
  ASSERT_EQ(img->bpp, 16);
  // Two bytes a pixel, and the stride counts bytes: this is the first byte of pixel (7, 5), which
  // lies inside both the old 40 x 30 size and the new 20 x 60 one.
  img->pixels[size_t(5) * size_t(img->stride) + 2 * 7] = 0x5A;
  move_window(w, 0, 0, 20, 60, false);
  // The image is asked for again, since neither the earlier pointer nor its stride can be relied
  // on after a change of size.
  img = window_image(w);
  EXPECT_EQ(img->width, 20);
  EXPECT_EQ(img->height, 60);
  EXPECT_EQ(img->pixels[size_t(5) * size_t(img->stride) + 2 * 7], 0x5A);
}

TEST(Process, ScriptFileDrivesAProgramToItsShotAndItsQuestion) {
  std::string bin = bin_dir();
  std::string dir = temp_dir();
  std::string script = dir + "/run.txt", shot = dir + "/demo.png", log = dir + "/boxes.txt";
  {
    // The stream lives in a block of its own so that the script is flushed and closed before the
    // program reads it.
    std::ofstream f(script);
    // (150, 150) lies in the child's client area, below the frame's caption
    // and the child's own.
    f << "wait 100\nclick 150 150\nwait 50\nshot " << shot << "\nclose\nanswer no\nclose\nanswer yes\n";
  }
  // If the program hangs, timeout ends it with a status other than 0, so the check on the command
  // catches that as well as a failed run.
  std::string cmd = "timeout 60 env KSN_BACKEND=headless KSN_DESKTOP=640x480 KSN_SCRIPT='" + script +
                    "' KSN_BOX_LOG='" + log + "' '" + bin + "/platform_demo'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  Png png;
  ASSERT_TRUE(read_png(shot, &png));
  EXPECT_EQ(png.w, 640);
  EXPECT_EQ(png.h, 480);
  const std::uint8_t* red = png.at(150, 150);
  EXPECT_EQ(red[0], 255);
  EXPECT_EQ(red[2], 0);
  const std::uint8_t* blue = png.at(150, 200);
  EXPECT_EQ(blue[0], 0);
  EXPECT_GT(blue[2], 150);
  std::ifstream f(log);
  std::stringstream all;
  all << f.rdbuf();
  // The first question is answered no and the program must live on to ask again; the second is
  // answered yes and ends it. The accented letter is the single byte E9 in the log.
  EXPECT_EQ(all.str(), "Question\tQuitter la d\xE9mo ?\tno\nQuestion\tQuitter la d\xE9mo ?\tyes\n");
  for (const std::string& p : {script, shot, log}) std::remove(p.c_str());
  rmdir(dir.c_str());
}

TEST(Process, AnAnswerThatFitsNoButtonOrAWaitWithoutATimeEndsTheRunWithStatus3) {
  std::string bin = bin_dir();
  std::string dir = temp_dir();
  std::string script = dir + "/run.txt";
  struct Case {
    const char* lines;
    // The last case waits 400 seconds of the script's time under a 60-second limit of real time,
    // so status 0 also shows that headless waits are not slept through.
    int status;
  } cases[] = {{"close\nanswer ok\n", 3},
               {"close\nanswer yes\n", 0},
               {"wait -100\nclose\nanswer yes\n", 3},
               {"wait 400000\nclose\nanswer yes\n", 0}};
  for (const Case& c : cases) {
    // The temporary stream truncates the file, writes this case and closes it at the end of the
    // statement, before the program starts.
    std::ofstream(script) << c.lines;
    std::string cmd = "timeout 60 env KSN_BACKEND=headless KSN_DESKTOP=640x480 KSN_SCRIPT='" + script + "' '" + bin +
                      "/platform_demo' 2>/dev/null";
    int status = std::system(cmd.c_str());
    // system returns a wait status, not an exit code: WEXITSTATUS means something only after a
    // normal exit.
    ASSERT_TRUE(WIFEXITED(status)) << c.lines;
    EXPECT_EQ(WEXITSTATUS(status), c.status) << c.lines;
  }
  std::remove(script.c_str());
  rmdir(dir.c_str());
}

// A wait is taken whole, however long: beyond the 32-bit clock's reach (the
// clock moves by the wait modulo 2^32) and one after the other.
TEST_F(Desk, AWaitOfAnyLengthIsTakenWhole) {
  const std::uint32_t before = tick_count();
  script({"wait 250000", "wait 5000000000", "quit"});
  // A loop that sleeps until its next message, as the game's does (a
  // polling loop sees every millisecond of the wait pass).
  Msg m;
  while (!peek_message(&m, nullptr, 0, 0, PEEK_REMOVE)) wait_message(1 << 30);
  EXPECT_EQ(m.message, MSG_QUIT);
  // The waits add up to 5000250000 ms; less 2^32 (4294967296), that leaves 705282704. The unsigned
  // subtraction stays right even if the clock wraps between the two readings.
  EXPECT_EQ(std::uint32_t(tick_count() - before), std::uint32_t((250000 + 5000000000u) % (std::uint64_t(1) << 32)));
}

// "answer ok" given to a Yes/No box would read as No, and a wait that names
// no time would run the rest at other times: each fails the run, in a test
// as in a scripted program, so that a test cannot pass by accident.
TEST(ScriptErrors, AWaitThatNamesNoTimeFailsTheRun) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  // In turn: a negative number, no number, two numbers, an exponent, and a number too large for 64
  // bits.
  for (const char* line : {"wait -5", "wait", "wait 10 20", "wait 1e3", "wait 99999999999999999999999"}) {
    SCOPED_TRACE(line);
    EXPECT_DEATH(
        {
          headless_reset();
          headless_script_line(line);
          headless_run();
        },
        "not a number of milliseconds");
  }
}

TEST(ScriptErrors, AnAnswerThatIsNoneOfTheBoxsButtonsFailsTheRun) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  // The statement dies in a child process, so the queued answer does not reach the rest of this
  // test. The pattern is a regular expression, hence the escaped parentheses.
  EXPECT_DEATH(
      {
        headless_reset();
        headless_script_line("answer ok");
        message_box(nullptr, "Quitter ?", "Question", MB_YESNO);
      },
      "answer ok does not fit the box \"Question\" \\(yes/no\\)");
  // The first box must pass before the answer is queued, which shows that a box with only OK needs
  // none; it is the second that refuses yes.
  EXPECT_DEATH(
      {
        headless_reset();
        message_box(nullptr, "Fin", "Info", MB_OK);
        headless_answer_box(ID_YES);  // queued for the next box
        message_box(nullptr, "Fin", "Info", MB_OK);
      },
      "answer yes does not fit");
  // Fitting answers are taken.
  headless_reset();
  headless_script_line("answer cancel");
  EXPECT_EQ(message_box(nullptr, "Sauver ?", "Question", MB_OKCANCEL), ID_CANCEL);
}

TEST(PaletteDisplay, RealisingAPaletteRecoloursTheScreenWithoutARedraw) {
  PlatformConfig cfg;
  cfg.display = DisplayKind::palette;
  headless_reset(cfg);
  WindowClass c;
  c.proc = def_window_proc;
  c.class_name = "P";
  ASSERT_TRUE(register_class(c));
  Hwnd w = create_window(0, "P", "", STYLE_POPUP | STYLE_VISIBLE, 0, 0, 64, 64, nullptr, 0, nullptr, nullptr);
  Surface* img = window_image(w);
  // Every pixel holds index 100, so changing that one palette entry is enough to change the colour
  // of the whole window.
  std::fill(img->pixels.begin(), img->pixels.end(), std::uint8_t(100));
  window_image_changed(w, Rect{0, 0, 64, 64});
  std::uint16_t before = headless_desktop_555()[size_t(10) * 1024 + 10];
  std::vector<PaletteEntry> entries(256);
  for (auto& e : entries) e = PaletteEntry{0, 0, 0, 0};
  entries[100] = PaletteEntry{248, 0, 0, PC_NOCOLLAPSE};
  Hpalette pal = create_palette(entries.data(), 256);
  Hdc dc = get_dc(w);
  select_palette(dc, pal, false);
  realize_palette(dc);
  EXPECT_EQ(headless_window_image(w)->pixels[0], 100);  // the image is untouched
  std::uint16_t after = headless_desktop_555()[size_t(10) * 1024 + 10];
  EXPECT_NE(before, after);
  // The expected colour is read from the hardware palette, so the test checks that the screen
  // follows that palette, whatever colour entry 100 received there.
  EXPECT_EQ(after, colour_to_555(
                       rgb(hardware_palette()[100].red, hardware_palette()[100].green, hardware_palette()[100].blue)));
  release_dc(w, dc);
}

TEST(ScreenDc, DrawingOnTheScreenShowsUntilTheNextComposition) {
  headless_reset();
  // Taken before the drawing, at a point inside the square filled below (5 to 15 both ways), to
  // compare with once the desktop is composed again.
  std::uint16_t wallpaper = headless_desktop_555()[size_t(10) * 1024 + 10];
  Hdc dc = get_dc(nullptr);
  ASSERT_NE(dc, nullptr);
  Hbrush red = create_solid_brush(rgb(255, 0, 0));
  fill_rect(dc, Rect{5, 5, 15, 15}, red);
  EXPECT_EQ(release_dc(nullptr, dc), 1);
  delete_object(red);
  EXPECT_EQ(headless_desktop_555()[size_t(10) * 1024 + 10], colour_to_555(rgb(255, 0, 0)));
  WindowClass c;
  c.proc = def_window_proc;
  c.class_name = "S";
  ASSERT_TRUE(register_class(c));
  // The new window lies far from the red square, so the wallpaper returns at (10, 10) because the
  // desktop is composed afresh, not because something covers the spot.
  create_window(0, "S", "", STYLE_POPUP | STYLE_VISIBLE, 500, 500, 10, 10, nullptr, 0, nullptr, nullptr);
  EXPECT_EQ(headless_desktop_555()[size_t(10) * 1024 + 10], wallpaper);
}
