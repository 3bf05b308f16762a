/*
 * Drives the save and load dialogs, the message boxes, the help request, the system facts and the
 * typed file-name prompt without a display. Answers are queued before the call that uses them: a
 * file line for a dialog, a button id for a box, key lines for the prompt. Outcomes are then read
 * from return values, from globals such as dialog_result_flag and last_chosen_file, and from the
 * log of boxes. Much of this state outlives a test, so the tests that depend on it reset the
 * headless layer first.
 */
#include <gtest/gtest.h>

#include "app/data_files.h"
#include "app/error_boxes.h"
#include "app/folders.h"
#include "net/custom_level.h"
#include "platform/file_dialog.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/help.h"
#include "platform/messages.h"
#include "platform/system_info.h"
#include "resources/string_table.h"
#include "temp_folder.h"
#include "ui/message_window.h"

namespace {

// The script's file line is taken by the message loop, before the key or
// click that would open the dialog.
void answer_file(const std::string& path) {
  plat::headless_script_line("file " + path);
  plat::headless_run();
}

class Dialogs : public ::testing::Test {
 protected:
  // The .keep files exist only to create the folders saves and leveldat/network, where the dialogs
  // look for relative names. last_chosen_file is emptied because a name chosen in an earlier test
  // would otherwise still be there.
  void SetUp() override {
    plat::headless_reset();
    plat::headless_clear_box_log();
    game.write("saves/.keep", {});
    game.write("leveldat/network/.keep", {});
    game_folder = game.path();
    ASSERT_TRUE(plat::set_current_folder(game_folder));
    last_chosen_file.clear();
  }
  TempFolder game;
};

TEST_F(Dialogs, CancelledDialogsChangeNothing) {
  // Starts at 1 so that the check below proves a cancelled save sets the flag to 0, rather than
  // finding it there already.
  dialog_result_flag = 1;
  save_game_dialog();  // no file answer: cancelled
  EXPECT_EQ(dialog_result_flag, 0);
  EXPECT_EQ(plat::current_folder(), game.path());
  EXPECT_EQ(load_game_dialog(LOAD_SAVED_GAME), 0);
  EXPECT_EQ(load_game_dialog(LOAD_CUSTOM_LEVEL), 0);
  EXPECT_EQ(plat::current_folder(), game.path());
  EXPECT_TRUE(last_chosen_file.empty());
  EXPECT_TRUE(plat::headless_box_log().empty());
}

TEST_F(Dialogs, FailedSaveIsReportedInTheMessageWindow) {
  answer_file("slot1");
  save_game_dialog();
  // A relative answer is taken in the saves folder, with the default extension.
  EXPECT_EQ(last_chosen_file, game / "saves/slot1.sav");
  // The chosen name is kept although the save failed; the flag is what tells success from failure.
  // The current folder must be the game folder again, since relative data paths start from it.
  EXPECT_EQ(dialog_result_flag, 0);
  EXPECT_EQ(plat::current_folder(), game.path());
  EXPECT_STREQ(message_text, "Probl\xE8me Enregistrement 1");
  EXPECT_STREQ(message_title, "Enregistrer Partie");
}

TEST_F(Dialogs, FailedLoadsGiveZeroAndReturnToTheGameFolder) {
  // Three bytes are enough for the dialog, which needs an existing file, but not for the loaders,
  // which must refuse the content. That separates a name that was never accepted (missing.sav)
  // from a file that was chosen and then failed.
  game.write("saves/bad.sav", {1, 2, 3});
  game.write("leveldat/network/custom.lev", {1, 2, 3});
  answer_file("missing.sav");  // an open dialog offers only existing files
  EXPECT_EQ(load_game_dialog(LOAD_NETWORK_GAME), 0);
  EXPECT_TRUE(last_chosen_file.empty());
  answer_file("bad.sav");
  EXPECT_EQ(load_game_dialog(LOAD_SAVED_GAME), 0);
  EXPECT_EQ(last_chosen_file, game / "saves/bad.sav");
  answer_file("custom.lev");
  custom_level_loaded = 1;
  // The box opens inside the load call, so its answer has to be waiting beforehand.
  plat::headless_answer_box(plat::ID_OK);  // the bad level's message
  EXPECT_EQ(load_game_dialog(LOAD_CUSTOM_LEVEL), 0);
  // A level is no saved game: the quick save keeps the game's file. A
  // level that cannot be read takes nothing: the one in use stays.
  EXPECT_EQ(last_chosen_file, game / "saves/bad.sav");
  EXPECT_EQ(custom_level_loaded, 1);
  custom_level_loaded = 0;
  EXPECT_EQ(dialog_result_flag, 0);
  EXPECT_EQ(plat::current_folder(), game.path());
}

TEST(SystemFacts, ComputerNameAndFixedTime) {
  ::setenv("KSN_COMPUTERNAME", "MACHINE-2", 1);
  EXPECT_EQ(plat::computer_name(), "MACHINE-2");
  ::unsetenv("KSN_COMPUTERNAME");
  EXPECT_FALSE(plat::computer_name().empty());
  plat::LocalTime t;
  t.year = 1999;
  t.month = 12;
  t.day = 31;
  // The override replaces the clock until a null pointer removes it. The year 1999 lies below the
  // 2000 checked afterwards, so an override still in force would be noticed.
  plat::set_local_time_override(&t);
  EXPECT_EQ(plat::local_time().year, 1999);
  plat::set_local_time_override(nullptr);
  const plat::LocalTime now = plat::local_time();
  EXPECT_GE(now.year, 2000);
  EXPECT_TRUE(now.month >= 1 && now.month <= 12);
}

TEST(SystemFacts, HelpIsOnlyLogged) {
  const int before = plat::help_request_count();
  TempFolder temp;
  // The name holds a shell separator and a touch command. If the request were handed to a shell,
  // the file would appear in the temporary folder; instead only the counter goes up by one.
  EXPECT_TRUE(plat::open_help("KSN.hlp; touch " + (temp / "pwned"), 3));
  EXPECT_EQ(plat::help_request_count(), before + 1);
  EXPECT_FALSE(plat::file_exists(temp / "pwned"));
}

}  // namespace

namespace {

TEST(ErrorBoxes, ShownThroughTheWindowLayer) {
  plat::headless_reset();
  plat::headless_clear_box_log();
  plat::headless_answer_box(plat::ID_OK);
  EXPECT_EQ(error_box("Probl\xE8me chargement fichier, impossible de charger .\\vgk\\menu38.vgk"), plat::ID_OK);
  // Each queued answer serves one box, so this one is queued after the first box has closed. The
  // returned id is the queued button, here ID_NO.
  plat::headless_answer_box(plat::ID_NO);
  EXPECT_EQ(message_box_from_strings(nullptr, 20343, 20344, plat::MB_YESNO), plat::ID_NO);
  const auto& log = plat::headless_box_log();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].text, "Probl\xE8me chargement fichier, impossible de charger .\\vgk\\menu38.vgk");
  EXPECT_EQ(log[0].caption, "Question");
  EXPECT_EQ(log[0].type, std::uint32_t(plat::MB_OK | plat::MB_SYSTEMMODAL));
  EXPECT_EQ(log[1].text, res::find_string(20343));
  // Five characters are five bytes here, the last being \xE9, which shows that the string table's
  // text stays in the single-byte encoding.
  EXPECT_EQ(log[1].text.substr(0, 5), "La r\xE9");
  EXPECT_EQ(log[1].caption, "Question");
}

}  // namespace

namespace {

TEST(FileNamePrompt, TypedPathIsTakenOnEnterAndDroppedOnEscape) {
  plat::headless_reset();
  // The keys build GAX, BACK removes the X, and M and E complete the name. Without a shift key the
  // letters come out in lower case, hence "game".
  for (const char* line : {"key G", "key A", "key X", "key BACK", "key M", "key E", "key RETURN"})
    plat::headless_script_line(line);
  plat::FileDialogRequest request;
  request.filter_description = "Saved Game (*.SAV)";
  // The initial name is not put in front of what is typed: the result is "game" alone, with no
  // trace of the pattern.
  request.initial_name = "*.sav";
  std::string typed;
  EXPECT_TRUE(plat::file_name_prompt(request, &typed));
  EXPECT_EQ(typed, "game");
  // Escape drops the letter already typed, so the caller's string stays empty as well as the
  // result being false.
  for (const char* line : {"key A", "key ESCAPE"}) plat::headless_script_line(line);
  typed.clear();
  EXPECT_FALSE(plat::file_name_prompt(request, &typed));
  EXPECT_TRUE(typed.empty());
  plat::headless_script_line("key RETURN");  // nothing typed: cancelled
  EXPECT_FALSE(plat::file_name_prompt(request, &typed));
  plat::headless_reset();  // the layer forgets its classes: the prompt registers again
  for (const char* line : {"key B", "key RETURN"}) plat::headless_script_line(line);
  EXPECT_TRUE(plat::file_name_prompt(request, &typed));
  EXPECT_EQ(typed, "b");
}

}  // namespace
