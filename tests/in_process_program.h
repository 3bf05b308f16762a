// The program started and stopped inside a test's process: the globals a
// fresh process starts with, the registry kept in memory and naming the
// generated game folder as the install folder, the scratch folder current.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "app/folders.h"
#include "app/main_windows.h"
#include "app/registry_helper.h"
#include "app/startup.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/window.h"
#include "ui/game_screen.h"
#include "view/view_state.h"

// Call after the layer's reset, before `init_application`; wrap in
// ASSERT_NO_FATAL_FAILURE.
inline void prepare_in_process_start(const std::string& game, const std::string& scratch) {
  plat::registry_use_memory();
  ASSERT_TRUE(plat::set_current_folder(scratch));
  ::game_folder.clear();
  install_folder.clear();
  screen_mode = 0;
  game_speed = 1;
  quitting = 0;
  view_redraw_gate = 0;  // a tick a test cut short leaves it raised
  ticks_since_step = 0;  // the first world step comes where a fresh start has it
  ASSERT_EQ(reg_create_key(registry_root_primary), 1);
  reg_set_root_key(registry_root_primary);
  ASSERT_EQ(reg_write_string(nullptr, "PATH", game.c_str()), 1);
}

// The program's windows closed as quitting closes them, so that the next
// test starts on an empty desktop.
inline void stop_in_process_program() {
  if (plat::is_window(frame_window)) {
    quitting = 1;
    shutdown_application();
    plat::destroy_window(frame_window);
  }
  screen_mode = 0;
}
