// The developer dialogs that save and load games and custom levels.
#include <string>

#include "app/data_files.h"
#include "app/folders.h"
#include "app/main_windows.h"
#include "net/custom_level.h"
#include "net/file_transfer.h"
#include "platform/file_dialog.h"
#include "platform/files.h"
#include "resources/string_table.h"
#include "ui/message_window.h"
#include "world/level_file.h"
#include "world/map_planes.h"
#include "world/save_stream.h"

std::string last_chosen_file;
std::int32_t current_save_slot = -1;
// Cleared before a dialog opens and set after a successful save or load, so a cancel and a failure
// look the same here.
std::uint8_t dialog_result_flag = 0;

namespace {

std::string text(int id) {
  // A missing string becomes empty text, because a std::string must not be built from a null
  // pointer.
  const char* s = res::find_string(id);
  return s ? s : "";
}

// Saving may name a new file and completes a name typed without an extension; loading accepts only
// a file that exists.
plat::FileDialogRequest saved_game_request(bool save) {
  plat::FileDialogRequest r;
  r.owner = main_view_window;
  r.save = save;
  r.filter_description = "Saved Game (*.SAV)";
  r.filter_pattern = "*.SAV";
  r.initial_name = "*.sav";
  if (save) r.default_extension = "sav";
  r.must_exist = !save;
  return r;
}

// Called on each way out of both dialogs, because they switch the current folder and the state
// files are found relative to the game folder.
void back_to_game_folder() { plat::set_current_folder(game_folder); }

void report(int text_id, int title_id) {
  set_message_text(text(text_id).c_str());
  set_message_title(text(title_id).c_str());
  show_message_box(10);
}

}  // namespace

void save_game_dialog() {
  plat::set_current_folder(game_folder + "\\saves");
  const plat::FileDialogRequest request = saved_game_request(true);
  dialog_result_flag = 0;
  std::string chosen;
  if (!plat::file_name_dialog(request, &chosen)) {
    back_to_game_folder();
    return;
  }
  // Stored before the save is tried, so the name stays even when writing fails.
  last_chosen_file = chosen;
  current_save_slot = -1;  // a path of the dialog names no slot
  if (!save_game_file(last_chosen_file.c_str(), 1)) {
    back_to_game_folder();
    report(21902, 21903);
    return;
  }
  dialog_result_flag = 1;
  back_to_game_folder();
  report(21904, 21903);
}

int load_game_dialog(int kind) {
  const bool level = kind == LOAD_CUSTOM_LEVEL;
  plat::set_current_folder(game_folder + text(level ? 44 : 43));
  plat::FileDialogRequest request = saved_game_request(false);
  if (level) {
    request.filter_description = text(46);
    request.filter_pattern = "*.lev";
  }
  dialog_result_flag = 0;
  std::string chosen;
  if (!plat::file_name_dialog(request, &chosen)) {
    back_to_game_folder();
    return 0;
  }
  // Reached only once a file was chosen: a cancelled dialog leaves the map planes and the save
  // slot as they were.
  alloc_map_planes(0);
  current_save_slot = -1;  // a path of the dialog names no slot
  int loaded;
  if (level) {
    // A level is no saved game: the quick save must not write over it.
    loaded = take_custom_level(chosen) ? 1 : 0;
  } else {
    last_chosen_file = chosen;
    loaded = load_game_file(last_chosen_file.c_str(), 1);
  }
  // A failed load answers 0 just as a cancel does, but the save slot has already been given up.
  if (!loaded) {
    back_to_game_folder();
    return 0;
  }
  alloc_map_planes(0);
  dialog_result_flag = 1;
  back_to_game_folder();
  return 1;
}
