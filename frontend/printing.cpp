#include "frontend/printing.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/call_log.h"
#include "app/error_boxes.h"
#include "app/folders.h"
#include "app/main_windows.h"
#include "frontend/front_end_screen.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/png_file.h"
#include "platform/print_queue.h"
#include "platform/system_info.h"
#include "platform/window.h"

std::string last_kept_print;

namespace {

constexpr int print_timeout_ms = 10000;

// The spooler is asked unless told not to; the headless desktop keeps its
// pages as files unless told to print.
bool spooler_wanted() {
  const char* mode = std::getenv("KSN_PRINT");
  if (mode != nullptr && std::string(mode) == "file") return false;
  if (mode != nullptr && std::string(mode) == "lp") return true;
  return plat::platform_config().backend != plat::Backend::headless;
}

std::vector<std::string> keep_folders() {
  std::vector<std::string> folders;
  if (const char* dir = std::getenv("KSN_PRINT_DIR"); dir != nullptr && dir[0] != 0) folders.emplace_back(dir);
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != 0)
    folders.push_back(std::string(home) + "/ksn-prints");
  if (!game_folder.empty()) folders.push_back(game_folder + "/prints");
  return folders;
}

std::string keep_page(const std::string& file) {
  const plat::LocalTime now = plat::local_time();
  for (const std::string& folder : keep_folders()) {
    std::string kept = plat::keep_file_copy(file, folder, "impression", ".png", now);
    if (!kept.empty()) return kept;
  }
  return {};
}

int printer_problem() {
  error_box(text_of(20676));
  return 1;
}

}  // namespace

int print_scaling(int surface, int width) {
  if (surface == 100 || width <= 0) return 100;
  return std::min(100, 100 * width / 700);
}

int print_panel(int surface) {
  note_call("print_panel", surface);
  last_kept_print.clear();
  std::vector<std::uint32_t> pixels;
  int w = 0, h = 0;
  if (!surface_rgb(surface, pixels, w, h)) return printer_problem();
  const std::string page = plat::make_temp_file("ksn-print-", ".png");
  if (page.empty()) return printer_problem();
  if (!plat::write_png_rgb(page, pixels.data(), w, h)) {
    std::remove(page.c_str());
    return printer_problem();
  }
  // The game takes no input while the page is handed over.
  const bool was_enabled = main_view_window != nullptr && plat::is_window_enabled(main_view_window);
  if (was_enabled) plat::enable_window(main_view_window, false);
  int result = 1;
  bool queued = false;
  if (spooler_wanted())
    queued = plat::queue_print_file(page, text_of(20674), print_scaling(surface, w), print_timeout_ms) ==
             plat::print_status::queued;
  if (queued) {
    std::fprintf(stderr, "print: queued\n");
    result = 0;
  } else {
    last_kept_print = keep_page(page);
    if (last_kept_print.empty())
      printer_problem();
    else
      std::fprintf(stderr, "print: kept %s\n", last_kept_print.c_str());
  }
  std::remove(page.c_str());
  if (was_enabled) plat::enable_window(main_view_window, true);
  return result;
}
