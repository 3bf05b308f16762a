// The end-of-mission screens, the credits, the hall of fame's window and
// printing, on the program's headless desktop: what each screen shows,
// where its OK leads, the score added once, the flag's run, the credits'
// scroll and the printed pages.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "png_picture.h"
#include "app/memory_blocks.h"
#include "app/data_files.h"
#include "frontend/credits.h"
#include "frontend/front_end_screen.h"
#include "frontend/options_window.h"
#include "frontend/hall_of_fame.h"
#include "frontend/campaign_state.h"
#include "frontend/mission_result.h"
#include "frontend/printing.h"
#include "frontend/score_counters.h"
#include "frontend/title_screen.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "menus_fixture.h"
#include "missions/base_raids.h"
#include "missions/mission_clock.h"
#include "missions/tutorial_state.h"
#include "net/network.h"
#include "platform/faults.h"
#include "platform/wm_internal.h"
#include "platform/print_queue.h"
#include "resources/string_table.h"
#include "sound/sound_request_log.h"
#include "ui/mission_end.h"
#include "world/settings.h"
#include "world/level_start.h"
#include "world/level_state.h"
#include "world/roster.h"
#include "world/unit_table.h"

namespace {

class Screens : public MenusInGame {
 protected:
  void SetUp() override {
    MenusInGame::SetUp();
    reset_score_counters();
    mission_score_total = 0;
    std::strcpy(player_name, "Rogers");
  }
  void TearDown() override {
    tutorial_mode = 0;
    single_mission_mode = 0;
    fort_lost = 0;
    roster_death_flags = {};
    base_mode = 0;
    level_number = 3;
    MenusInGame::TearDown();
  }
  // Whether the main view shows the text at (x, y) in font 0: drawing it
  // there again changes no pixel (the view is put back either way).
  static bool shows_text(const char* text, int x, int y) {
    const std::vector<std::uint16_t> before(back_buffer, back_buffer + buffer_pixels);
    draw_string(100, text, x, y, 0, 0);
    const bool same = std::equal(before.begin(), before.end(), back_buffer);
    std::copy(before.begin(), before.end(), back_buffer);
    return same;
  }
  // The statistics screen with its flag already there.
  void statistics_shown() {
    open_mission_statistics();
    ASSERT_EQ(screen_mode, STATISTICS_SCREEN);
    ASSERT_TRUE(click_control(100, 50));  // OK skips the flag's run
    ASSERT_EQ(flag_arrived, 1);
  }
};

// OK on the result screen leads by the kind of game.
TEST_F(Screens, TheResultsOkLeadsByTheKindOfGame) {
  const struct {
    const char* what;
    int code, single, tutorial, fort, party_out;
    const char* call;  // the step taken, or "" for a question
    int kind;          // the question's kind, 0 for none
  } rows[] = {
      {"single mission", 0, 1, 0, 0, 0, "", 0}, {"tutorial won", 0, 0, 1, 0, 0, "open_mission_statistics", 0},
      {"tutorial lost", 1, 0, 1, 0, 0, "", 42}, {"fort lost", 1, 0, 0, 1, 0, "", 41},
      {"party out", 1, 0, 0, 0, 1, "", 37},     {"campaign", 0, 0, 0, 0, 0, "open_mission_statistics", 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    open_mission_result(r.code);
    ASSERT_EQ(screen_mode, MISSION_RESULT_SCREEN);
    single_mission_mode = std::uint8_t(r.single);
    tutorial_mode = std::uint8_t(r.tutorial);
    fort_lost = std::uint8_t(r.fort);
    roster_death_flags[0] = std::uint8_t(r.party_out);
    calls.clear();
    ASSERT_TRUE(click_control(100, 50));
    if (r.call[0] != 0) EXPECT_EQ(called(r.call), 1);
    if (r.kind != 0) EXPECT_EQ(current_message_kind, r.kind);
    if (r.single != 0) EXPECT_EQ(screen_mode, TITLE_SCREEN);
    if (window_exists(message_window_id)) close_floating_window(message_window_id, 0);
    single_mission_mode = 0;
    tutorial_mode = 0;
    fort_lost = 0;
    roster_death_flags = {};
  }
}

// A won campaign mission in which a companion fell leads on to the
// statistics; "FIN" (kind 37) comes first only when the leader fell.
TEST_F(Screens, OnlyAFallenLeaderBringsTheEndBeforeTheStatistics) {
  namespace fs = std::filesystem;
  const std::string rosters = game("man_data"), kept = game("man_data-kept");
  fs::remove_all(kept);
  fs::copy(rosters, kept, fs::copy_options::recursive);
  const struct {
    const char* what;
    int fallen;  // the party slot that fell
    bool end;    // "FIN" before the statistics
  } rows[] = {{"a companion", 1, false}, {"the leader", 0, true}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    level_number = 3;
    single_mission_mode = 0;
    mission_end_code = 0;
    for (int s = 0; s < 2; ++s) {
      unit_record& u = unit_table[std::size_t(s)];
      u.status = std::uint8_t(s == r.fallen ? 2 : 0);
      u.side = 0;
      u.owner = 0;
      u.roster_id = std::uint8_t(s == 0 ? 0 : 2);
      u.campaign_status = 1;
    }
    end_mission(0);
    ASSERT_EQ(screen_mode, MISSION_RESULT_SCREEN);
    ASSERT_TRUE(click_control(100, 50));
    EXPECT_EQ(window_exists(message_window_id) != 0, r.end);
    if (r.end) {
      EXPECT_EQ(current_message_kind, 37);
      close_floating_window(message_window_id, 0);
    } else {
      EXPECT_EQ(screen_mode, STATISTICS_SCREEN);
    }
  }
  fs::remove_all(rosters);
  fs::rename(kept, rosters);
}

// A won mission cheers in the own side's voice, or, when a traitor was met,
// one of his four lines; a lost one says nothing.
TEST_F(Screens, AWonResultCheersOrHearsTheTraitor) {
  const struct {
    int side, code, traitor;
    const char* heard;  // a part of the file's name, "" for nothing
  } rows[] = {{0, 0, 0, "cheersb"}, {1, 0, 0, "cheersf"}, {0, 0, 2, "traitor"}, {0, 1, 0, ""}, {0, 1, 2, ""}};
  for (const auto& r : rows) {
    SCOPED_TRACE(std::to_string(r.side) + " " + std::to_string(r.code) + " " + std::to_string(r.traitor));
    speech_enabled = 1;
    set_local_side(r.side);
    building_contact_state = std::uint8_t(r.traitor);
    clear_sound_request_log();
    open_mission_result(r.code);
    std::string heard;
    for (const logged_sound_request& q : sound_request_log())
      if (q.file.find("cheers") != std::string::npos || q.file.find("traitor") != std::string::npos) heard += q.file;
    if (r.heard[0] == 0) EXPECT_EQ(heard, "");
    else EXPECT_NE(heard.find(r.heard), std::string::npos) << heard;
  }
  set_local_side(0);
  building_contact_state = 0;
}

// The result picture by side and outcome: the French side's (1) blue, any
// other side's red, a victory's laurel round the middle. In a network game
// the player slot gives the side: slots 2 and 3 are French.
TEST_F(Screens, TheResultPictureFollowsTheSideAndTheOutcome) {
  const struct {
    int network, side, code;
    bool french, won;
  } rows[] = {{0, 0, 0, false, true}, {0, 1, 0, true, true},   {0, 0, 1, false, false}, {0, 1, 1, true, false},
              {0, 2, 0, false, true}, {2, 1, 1, false, false}, {2, 2, 0, true, true},   {2, 3, 1, true, false}};
  for (const auto& r : rows) {
    SCOPED_TRACE(std::to_string(r.network) + " " + std::to_string(r.side) + " " + std::to_string(r.code));
    network_mode = r.network;
    set_local_side(r.side);
    open_mission_result(r.code);
    network_mode = 0;
    std::vector<std::uint32_t> pixels;
    int w = 0, h = 0;
    ASSERT_TRUE(surface_rgb(100, pixels, w, h));
    ASSERT_EQ(w, 800);
    const std::uint32_t edge = pixels[std::size_t(300 * w + 5)], ring = pixels[std::size_t(170 * w + 400)];
    EXPECT_EQ((edge >> 16 & 0xFF) < (edge & 0xFF), r.french) << std::hex << edge;
    EXPECT_EQ(ring != edge, r.won) << std::hex << ring;
  }
  set_local_side(0);
}

// The victory's title font: every letter of "FELICITATIONS" drawn with
// strokes at least two pixels wide, as its neighbours are; none drawn in
// hairlines.
TEST_F(Screens, TheTitleWordsLettersAreDrawnWithFullStrokes) {
  ASSERT_NE(calig_glyphs, nullptr);
  ASSERT_GT(read_data_file(".\\vgk\\caliginv.vgk", calig_glyphs, calig_sheet_size), 0);
  const char* const word = "FELICITATIONS";
  const int top = 100, height = 31;
  int pen = 20;
  for (const char* c = word; *c != 0; ++c) {
    SCOPED_TRACE(std::string(1, *c));
    const int width = glyph_width(static_cast<unsigned char>(*c), 4);
    for (int y = top; y < top + height; ++y)
      std::fill_n(back_buffer + std::ptrdiff_t(y) * surface_pitch + pen, 20, std::uint16_t(0));
    const char one[2] = {*c, 0};
    draw_text(100, one, pen, top, 4);
    int inked = 0;
    for (int y = top; y < top + height; ++y) {
      const std::uint16_t* row = back_buffer + std::ptrdiff_t(y) * surface_pitch + pen;
      for (int x = 0; x < 20;) {
        if (row[x] == 0) {
          ++x;
          continue;
        }
        int run = 0;
        while (x < 20 && row[x] != 0) ++run, ++x;
        inked += run;
        EXPECT_GE(run, 2) << "row " << y - top;
        EXPECT_LE(x, width) << "row " << y - top;  // within its advance
      }
    }
    EXPECT_GT(inked, 40);
    pen += width;
  }
  read_data_file(".\\vgk\\calig.vgk", calig_glyphs, calig_sheet_size);
}

// The statistics: the mission's score added to the campaign's once, however
// often the screen is drawn; the duration in hours and minutes.
TEST_F(Screens, TheScoreIsAddedOnceAcrossRedraws) {
  mission_result = 0;
  mission_score_total = 1000;
  score_counters[0] = {10, 5, 3, 4, 1, 7, 0, 0};  // 100 + 10 + 60 + 8 + 100 + 7 = 285
  mission_elapsed_seconds = 7384;
  statistics_shown();
  EXPECT_EQ(mission_score_total, 1285);
  redraw_main_view(1);
  redraw_main_view(1);
  EXPECT_EQ(mission_score_total, 1285);
  EXPECT_EQ(format_score(1285), "1,285");
  // What the screen shows: 7384 seconds are 2 hours and 3 minutes, and
  // each count times its weight, then the bonus.
  char duration[128];
  std::snprintf(duration, sizeof duration, res::find_string(20115), 2, 3);
  EXPECT_TRUE(shows_text(duration, 430, 420));
  std::snprintf(duration, sizeof duration, res::find_string(20115), 2, 4);
  EXPECT_FALSE(shows_text(duration, 430, 420));
  const char* values[] = {"10x10=100", "5x2=10", "3x20=60", "4x2=8", "7x1=7", "100"};
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(shows_text(values[i], 670, 160 + 30 * i)) << values[i];
  EXPECT_FALSE(shows_text("10x10=101", 670, 160));
}

// The flag runs up 8 pixels every other tick of the screen's timer and stops
// at the top, where the lines appear.
TEST_F(Screens, TheFlagRunsUpItsPoleAndStops) {
  mission_result = 0;
  open_mission_statistics();
  EXPECT_EQ(flag_y, 270);
  for (int i = 0; i < 25; ++i) animate_statistics_flag();
  EXPECT_EQ(flag_y, 270 - 12 * 8);
  EXPECT_EQ(flag_arrived, 0);
  for (int i = 0; i < 40; ++i) animate_statistics_flag();
  EXPECT_EQ(flag_y, 70);
  EXPECT_EQ(flag_arrived, 1);
  mission_result = 1;
  open_mission_statistics();
  EXPECT_EQ(flag_y, 70);
  EXPECT_NE(find_control(100, 51), 0);  // "Recommencer"
  EXPECT_NE(find_control(100, 53), 0);  // "Charger"
}

// What follows the statistics: the title after a single mission, the hall
// of fame after the campaign's last level, the fort otherwise.
TEST_F(Screens, TheStatisticsLeadToTheCampaignsNextStep) {
  mission_result = 0;
  single_mission_mode = 1;
  statistics_shown();
  ASSERT_TRUE(click_control(100, 50));
  EXPECT_EQ(screen_mode, TITLE_SCREEN);
  single_mission_mode = 0;

  calls.clear();
  level_number = 5;
  statistics_shown();
  ASSERT_TRUE(click_control(100, 50));
  EXPECT_EQ(called("setup_base_level"), 1);

  calls.clear();
  level_number = 19;
  mission_score_total = 40000;
  hall_of_fame = {};
  intro_movies_enabled = 0;  // no ending movie: the hall at once
  statistics_shown();
  ASSERT_TRUE(click_control(100, 50));
  intro_movies_enabled = 1;
  EXPECT_TRUE(window_exists(22));
  const std::vector<hall_row> rows = hall_rows();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0].score, "32767");
  EXPECT_TRUE(rows[0].finished);
  // Off the title the hall's OK leads to the title.
  ASSERT_TRUE(click_control(22, 0));
  EXPECT_FALSE(window_exists(22));
  EXPECT_EQ(screen_mode, TITLE_SCREEN);
}

// The restart button without the level's snapshot changes nothing; with
// it the level starts again, the wait's cursor gone.
TEST_F(Screens, RestartWithoutTheSnapshotChangesNothing) {
  std::filesystem::rename(game("restart.map"), game("restart.kept"));
  mission_result = 1;
  statistics_shown();
  calls.clear();
  ASSERT_TRUE(click_control(100, 51));
  EXPECT_EQ(screen_mode, STATISTICS_SCREEN);
  std::filesystem::rename(game("restart.kept"), game("restart.map"));
  ASSERT_TRUE(click_control(100, 51));
  EXPECT_EQ(screen_mode, GAME_SCREEN);
  // The wait is over: the pointer is the arrow, before it moves.
  EXPECT_EQ(plat::wm::cursor_resource(plat::wm::current_cursor()), 159);
}

// The credits: "1.0" shows as "1.02", the text starts at the view's foot,
// climbs a pixel a pass, ends after 2801 passes or at a click, and the game
// screen comes back.
TEST_F(Screens, TheCreditsScrollUpAndGiveTheGameBack) {
  show_credits();
  ASSERT_EQ(screen_mode, CREDITS_SCREEN);
  EXPECT_EQ(credits_scrolling, 1);
  EXPECT_NE(std::strstr(credits_text.data(), "1.02"), nullptr);
  EXPECT_EQ(credits_y, 600);
  for (int i = 0; i < 2800; ++i) scroll_credits();
  EXPECT_EQ(credits_y, -2200);
  EXPECT_EQ(screen_mode, CREDITS_SCREEN);
  scroll_credits();
  EXPECT_EQ(credits_scrolling, 0);
  EXPECT_EQ(screen_mode, GAME_SCREEN);

  show_credits();
  for (int i = 0; i < 25; ++i) scroll_credits();
  script("click 400 300");
  pump();
  EXPECT_EQ(credits_scrolling, 0);
  EXPECT_EQ(screen_mode, GAME_SCREEN);
}

// A text of 6000 bytes is taken to 5000; the mark takes one byte more.
TEST_F(Screens, ALongCreditsTextIsCut) {
  std::string text(6000, 'x');
  text.replace(4997, 3, "1.0");
  game_folder_->write("textfren/credits.txt", std::vector<std::uint8_t>(text.begin(), text.end()));
  show_credits();
  EXPECT_EQ(std::strlen(credits_text.data()), 5001u);
  EXPECT_STREQ(credits_text.data() + 4997, "1.02");
  end_credits();
}

// Pages kept as files: the view's 800 x 600 as its pixels, a window at its
// size; nothing writable gives the printer box.
TEST_F(Screens, PrintedPagesAreKeptAsTheirPixels) {
  const std::string dir = game("kept");
  setenv("KSN_PRINT", "file", 1);
  setenv("KSN_PRINT_DIR", dir.c_str(), 1);
  EXPECT_EQ(print_panel(100), 1);
  ASSERT_FALSE(last_kept_print.empty());
  EXPECT_EQ(last_kept_print.rfind(dir + "/impression-19971225-140509", 0), 0u) << last_kept_print;
  Png page;
  ASSERT_TRUE(read_png(last_kept_print, &page));
  EXPECT_EQ(page.w, 800);
  EXPECT_EQ(page.h, 600);
  std::vector<std::uint32_t> pixels;
  int w = 0, h = 0;
  ASSERT_TRUE(surface_rgb(100, pixels, w, h));
  for (int y = 0; y < 600; y += 37)
    for (int x = 0; x < 800; x += 41) {
      const std::uint8_t* p = page.at(x, y);
      ASSERT_EQ((std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2], pixels[std::size_t(y * 800 + x)])
          << x << "," << y;
    }
  // A second page the same second takes "-2".
  EXPECT_EQ(print_panel(100), 1);
  EXPECT_NE(last_kept_print.find("-140509-2.png"), std::string::npos) << last_kept_print;

  open_options_window(1);
  ASSERT_TRUE(window_exists(8));
  EXPECT_EQ(print_panel(8), 1);
  ASSERT_TRUE(read_png(last_kept_print, &page));
  EXPECT_EQ(page.w, 400);
  close_floating_window(8, 0);

  plat::headless_clear_box_log();
  EXPECT_EQ(print_panel(30), 1);  // no such window
  ASSERT_FALSE(plat::headless_box_log().empty());
  EXPECT_EQ(plat::headless_box_log().back().text, text_of(20676));
  unsetenv("KSN_PRINT");
  unsetenv("KSN_PRINT_DIR");
}

// A page that cannot be written or kept gives the printer box its file and
// the system's reason: a full disk under the page (the temporary page
// named); a file where each folder the pages are kept in should be
// (KSN_PRINT_DIR, $HOME/ksn-prints, the game folder's prints; the first of
// them named).
TEST_F(Screens, APageThatCannotBeWrittenOrKeptSaysWhy) {
  namespace fs = std::filesystem;
  const std::string home = game("home"), old_home = std::getenv("HOME") ? std::getenv("HOME") : "";
  fs::create_directories(home);
  setenv("KSN_PRINT", "file", 1);
  struct refusal {
    const char* what;
    bool full;  // else a file stands where every folder of the pages should be
    const char* reason;
  } refusals[] = {
      {"a full disk", true, "Le disque est plein."},
      {"files in the folders' places", false, "Un fichier porte le nom d'un des dossiers du chemin."},
  };
  for (const refusal& r : refusals) {
    SCOPED_TRACE(r.what);
    setenv("KSN_PRINT_DIR", game(r.full ? "kept" : "kept-file").c_str(), 1);
    setenv("HOME", home.c_str(), 1);
    if (r.full) {
      plat::fault_set(plat::Fault::disk_full, 0, -1);
    } else {
      for (const char* file : {"kept-file", "home/ksn-prints", "prints"}) std::ofstream(game(file)) << "x";
    }
    plat::headless_clear_box_log();
    EXPECT_EQ(print_panel(100), 1);
    plat::fault_clear_all();
    setenv("HOME", old_home.c_str(), 1);
    for (const char* file : {"kept-file", "home/ksn-prints", "prints"}) fs::remove(game(file));
    EXPECT_TRUE(last_kept_print.empty()) << last_kept_print;
    ASSERT_EQ(plat::headless_box_log().size(), 1u);
    // "Problème Imprimante Fichier : <path>. <reason>"
    const std::string text = plat::headless_box_log()[0].text,
                      named = std::string(text_of(20676)) +
                              " Fichier : " + (r.full ? plat::temp_folder() + "/ksn-print-" : game("kept-file") + ".");
    EXPECT_EQ(text.rfind(named, 0), 0u) << text;
    EXPECT_TRUE(text.ends_with(std::string(r.full ? ".png. " : ". ") + r.reason)) << text;
  }
  unsetenv("KSN_PRINT");
  unsetenv("KSN_PRINT_DIR");
}

// The spooler: a fake lp first on the PATH records what it was given.
class Spooler : public Screens {
 protected:
  void SetUp() override {
    Screens::SetUp();
    bin = game("bin");
    std::filesystem::create_directories(bin);
    const std::string lp = bin + "/lp";
    FILE* f = std::fopen(lp.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fprintf(
        f,
        "#!/bin/sh\nprintf '%%s\\n' \"$@\" > \"%s/args\"\nfor a; do last=$a; done\n"
        "cp \"$last\" \"%s/page.png\"\n[ -n \"$LP_SLEEP\" ] && exec sleep \"$LP_SLEEP\"\nexit ${LP_EXIT:-0}\n",
        bin.c_str(), bin.c_str());
    std::fclose(f);
    std::filesystem::permissions(lp, std::filesystem::perms::owner_all);
    old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (bin + ":" + old_path).c_str(), 1);
    setenv("KSN_PRINT", "lp", 1);
    setenv("KSN_PRINT_DIR", game("kept").c_str(), 1);
    std::filesystem::remove_all(game("kept"));  // the pages another case kept
    // A page that cannot be kept in KSN_PRINT_DIR is tried in $HOME next:
    // a home of the case's own, not the user's.
    const char* home = std::getenv("HOME");
    had_home = home != nullptr;
    if (had_home) old_home = home;
    std::filesystem::create_directories(game("home"));
    setenv("HOME", game("home").c_str(), 1);
  }
  void TearDown() override {
    end_printing_pages();
    if (had_home) {
      setenv("HOME", old_home.c_str(), 1);
    } else {
      unsetenv("HOME");
    }
    // Another case puts files where the pages' folders should be.
    std::filesystem::remove_all(game("home"));
    setenv("PATH", old_path.c_str(), 1);
    unsetenv("KSN_PRINT");
    unsetenv("KSN_PRINT_DIR");
    unsetenv("LP_EXIT");
    unsetenv("LP_SLEEP");
    Screens::TearDown();
  }
  // Until every page handed to lp is settled (a few seconds at most).
  static bool settled() {
    for (int i = 0; i < 1000 && pages_being_printed() != 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      poll_printing_pages();
    }
    return pages_being_printed() == 0;
  }
  std::string bin, old_path, old_home;
  bool had_home = false;
};

TEST_F(Spooler, AQueuedPageIsHandedOverWithItsOptionsAndNotKept) {
  EXPECT_EQ(print_panel(100), 0);
  ASSERT_TRUE(settled());
  EXPECT_TRUE(last_kept_print.empty());
  EXPECT_FALSE(std::filesystem::exists(game("kept")));
  const std::vector<std::uint8_t> args = read_file(bin + "/args");
  const std::string text(args.begin(), args.end());
  EXPECT_EQ(text.substr(0, text.rfind("--\n") + 3),
            "-t\n" + std::string(text_of(20674)) + "\n-o\nposition=top-left\n-o\nscaling=100\n--\n");
  Png page;
  ASSERT_TRUE(read_png(bin + "/page.png", &page));
  EXPECT_EQ(page.w, 800);
}

TEST_F(Spooler, ARefusedOrMissingSpoolerKeepsThePage) {
  setenv("LP_EXIT", "1", 1);
  EXPECT_EQ(print_panel(100), 0);  // handed over; lp refuses it later
  ASSERT_TRUE(settled());
  EXPECT_FALSE(last_kept_print.empty());
  unsetenv("LP_EXIT");
  setenv("PATH", "/nonexistent", 1);
  EXPECT_EQ(print_panel(100), 1);
  EXPECT_FALSE(last_kept_print.empty());
  EXPECT_EQ(pages_being_printed(), 0);
}

// A page the spooler refused that the disk has no room to keep: the box
// names the folder it was to be kept in and says why when lp has ended.
TEST_F(Spooler, ARefusedPageThatCannotBeKeptSaysWhy) {
  setenv("LP_EXIT", "1", 1);
  plat::headless_clear_box_log();
  EXPECT_EQ(print_panel(100), 0);
  plat::fault_set(plat::Fault::disk_full, 0, -1);
  ASSERT_TRUE(settled());
  plat::fault_clear_all();
  EXPECT_TRUE(last_kept_print.empty()) << last_kept_print;
  ASSERT_EQ(plat::headless_box_log().size(), 1u);
  EXPECT_EQ(plat::headless_box_log()[0].text,
            std::string(text_of(20676)) + " Fichier : " + game("kept") + ". Le disque est plein.");
}

// lp runs beside the game: a spooler that hangs holds the game up no more
// than a quick one, the loop settles the page when lp ends, and a page
// still in a hanging lp's hands at the end is kept.
TEST_F(Spooler, TheGameGoesOnWhileTheSpoolerHasThePage) {
  setenv("LP_SLEEP", "30", 1);
  EXPECT_EQ(print_panel(100), 0);
  EXPECT_EQ(pages_being_printed(), 1);  // lp still sleeps: nobody waited
  EXPECT_TRUE(last_kept_print.empty());
  run_for(200);  // the game runs on meanwhile
  EXPECT_EQ(pages_being_printed(), 1);
  end_printing_pages();
  EXPECT_EQ(pages_being_printed(), 0);
  Png page;
  ASSERT_TRUE(read_png(last_kept_print, &page));
  EXPECT_EQ(page.w, 800);

  unsetenv("LP_SLEEP");
  std::filesystem::remove(bin + "/page.png");
  EXPECT_EQ(print_panel(100), 0);
  for (int i = 0; i < 1000 && pages_being_printed() != 0; ++i) {
    plat::headless_advance(10);
    int code = 0;
    message_loop_pass(&code);  // its idle work settles the page
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(pages_being_printed(), 0);
  EXPECT_TRUE(last_kept_print.empty());
  EXPECT_TRUE(std::filesystem::exists(bin + "/page.png"));
}

// A spooler that hangs is ended at the time limit.
TEST_F(Spooler, AHangingSpoolerIsEndedAtTheTimeLimit) {
  setenv("LP_SLEEP", "30", 1);
  const std::string page = plat::make_temp_file("ksn-test-", ".png");
  ASSERT_FALSE(page.empty());
  plat::print_job job;
  ASSERT_EQ(plat::start_print_job(page, "t", 100, 300, &job), plat::print_status::pending);
  plat::print_status status = plat::print_status::pending;
  for (int i = 0; i < 500 && status == plat::print_status::pending; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    status = plat::poll_print_job(&job);
  }
  EXPECT_EQ(status, plat::print_status::timed_out);
  EXPECT_EQ(job.pid, 0);
  std::remove(page.c_str());
}

}  // namespace
