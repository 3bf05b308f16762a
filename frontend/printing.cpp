#include "frontend/printing.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/call_log.h"
#include "app/error_boxes.h"
#include "app/folders.h"
#include "frontend/front_end_screen.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/png_file.h"
#include "platform/print_queue.h"
#include "platform/system_info.h"
#include "world/save_stream_io.h"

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

// The printer's box, with the page or folder that could not be written and
// why (the first file call that failed since the caller cleared the
// record); no path when the page's picture could not even be taken.
int printer_problem(const std::string& path = {}) {
  error_box_text(path.empty() ? with_file_error(text_of(20676)) : with_file_and_error(text_of(20676), path));
  return 1;
}

// A page handed to lp, its file kept until lp has ended.
struct printing_page {
  plat::print_job job;
  std::string page;
};
std::vector<printing_page> printing_pages;

// The end of a page: said when lp queued it, else kept as a file (the
// printer box when even that fails); its temporary file goes.
void settle_page(const std::string& page, plat::print_status status) {
  if (status == plat::print_status::queued) {
    std::fprintf(stderr, "print: queued\n");
  } else {
    plat::clear_file_error();
    last_kept_print = keep_page(page);
    if (last_kept_print.empty()) {
      // The first folder tried is where the first refusal came from.
      const std::vector<std::string> folders = keep_folders();
      printer_problem(folders.empty() ? page : folders.front());
    } else {
      std::fprintf(stderr, "print: kept %s\n", last_kept_print.c_str());
    }
  }
  std::remove(page.c_str());
}

}  // namespace

int print_scaling(int surface, int width) {
  if (surface == 100 || width <= 0) return 100;
  return std::min(100, 100 * width / 700);
}

int print_panel(int surface) {
  note_call("print_panel", surface);
  last_kept_print.clear();
  plat::clear_file_error();
  std::vector<std::uint32_t> pixels;
  int w = 0, h = 0;
  if (!surface_rgb(surface, pixels, w, h)) return printer_problem();
  const std::string page = plat::make_temp_file("ksn-print-", ".png");
  if (page.empty()) return printer_problem(plat::temp_folder());
  if (!plat::write_png_rgb(page, pixels.data(), w, h)) {
    std::remove(page.c_str());
    return printer_problem(page);
  }
  // lp runs beside the game, which goes on meanwhile: a slow or hanging
  // spooler holds nothing up. The page stays until lp has ended.
  if (spooler_wanted()) {
    plat::print_job job;
    if (plat::start_print_job(page, text_of(20674), print_scaling(surface, w), print_timeout_ms, &job) ==
        plat::print_status::pending) {
      printing_pages.push_back({job, page});
      return 0;
    }
  }
  settle_page(page, plat::print_status::missing);
  return 1;
}

int pages_being_printed() { return int(printing_pages.size()); }

void poll_printing_pages() {
  for (std::size_t i = 0; i < printing_pages.size();) {
    const plat::print_status status = plat::poll_print_job(&printing_pages[i].job);
    if (status == plat::print_status::pending) {
      ++i;
      continue;
    }
    // Out of the list before its outcome is told: a box may run messages.
    const std::string page = printing_pages[i].page;
    printing_pages.erase(printing_pages.begin() + std::ptrdiff_t(i));
    settle_page(page, status);
  }
}

void end_printing_pages() {
  poll_printing_pages();
  while (!printing_pages.empty()) {
    printing_page p = printing_pages.back();
    printing_pages.pop_back();
    settle_page(p.page, plat::end_print_job(&p.job));
  }
}
