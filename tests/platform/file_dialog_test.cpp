// The developer's file-name dialogs on the headless desktop: a name is taken
// in the folder the dialog opens in, and a name that opens no file says so
// and asks again, as a desktop dialog does.
#include <gtest/gtest.h>

#include "platform/file_dialog.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/messages.h"
#include "temp_folder.h"

namespace {

class FileDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::headless_reset();
    plat::headless_clear_box_log();
    folder.write("saves/fort2.sav", {1, 2, 3});
    ASSERT_TRUE(plat::set_current_folder(folder / "saves"));
    open.filter_description = "Saved Game (*.SAV)";
    open.initial_name = "*.sav";
    open.must_exist = true;
  }
  // The script's answers of the next dialogs, taken in as its lines run.
  static void answers(std::initializer_list<const char*> names) {
    for (const char* n : names) plat::headless_script_line(std::string("file ") + n);
    plat::headless_run();
  }
  TempFolder folder;
  plat::FileDialogRequest open;
};

TEST_F(FileDialog, ANameThatOpensNothingSaysSoAndAnotherIsAskedFor) {
  answers({"saves/fort2.sav", "fort2.sav"});
  std::string chosen;
  ASSERT_TRUE(plat::file_name_dialog(open, &chosen));
  EXPECT_EQ(chosen, folder / "saves/fort2.sav");
  const auto& boxes = plat::headless_box_log();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Ouvrir");
  EXPECT_EQ(boxes[0].text.rfind("saves/fort2.sav\nFichier introuvable.", 0), 0u) << boxes[0].text;

  // No other name: the dialog is cancelled after saying so.
  plat::headless_clear_box_log();
  answers({"nothing.sav"});
  EXPECT_FALSE(plat::file_name_dialog(open, &chosen));
  EXPECT_EQ(plat::headless_box_log().size(), 1u);
}

TEST_F(FileDialog, ASaveTakesANewNameWithItsExtension) {
  plat::FileDialogRequest save = open;
  save.save = true;
  save.must_exist = false;
  save.default_extension = "sav";
  answers({"game7"});
  std::string chosen;
  ASSERT_TRUE(plat::file_name_dialog(save, &chosen));
  EXPECT_EQ(chosen, folder / "saves/game7.sav");
  EXPECT_TRUE(plat::headless_box_log().empty());
}

}  // namespace
