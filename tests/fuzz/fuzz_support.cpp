/*
 * Gives the readers under test the process-wide state they use, then hands them their input.
 * fuzz_init makes a temporary game folder and points the program's global buffers, sizes and glyph
 * pointers at storage owned here, so it has to run before anything is written or drawn. Input
 * bytes take one of two ways: straight into that folder on the file system, or through the
 * platform layer, whose current folder is the same one.
 */
#include "fuzz_support.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/error_boxes.h"
#include "app/folders.h"
#include "app/main_windows.h"
#include "gfx/colour_table.h"
#include "gfx/surfaces.h"
#include "app/memory_blocks.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "tools/art/graphics.h"

namespace {

std::string folder;
// The program's globals keep raw pointers into these vectors and the font sheets below, so none
// may be resized or reassigned after fuzz_init.
std::vector<std::uint16_t> back(800 * 600), save(800 * 600);
gen::bytes fonts[4];

int answer_at_once(plat::Hwnd, const std::string&, const std::string&, std::uint32_t) { return plat::ID_OK; }

}  // namespace

void fuzz_init() {
  setenv("KSN_BACKEND", "headless", 1);
  // The game folder lives in memory (a tmpfs when the system has one) and
  // what is written there is never waited for on a disk: the readers write
  // and read their files on every input.
  plat::set_flush_to_disk(false);
  // Else the system's temporary folder.
  char in_memory[] = "/dev/shm/ksn-fuzz-XXXXXX";
  const char* tmp = std::getenv("TMPDIR");
  std::string on_disk = std::string(tmp != nullptr && tmp[0] != 0 ? tmp : "/tmp") + "/ksn-fuzz-XXXXXX";
  // mkdtemp fills in the X's in place and returns null on failure, which leads to the second path.
  const char* p = ::mkdtemp(in_memory);
  if (p == nullptr) p = ::mkdtemp(on_disk.data());
  if (p == nullptr) std::abort();
  folder = p;
  // The error_code overload keeps a failed removal from throwing inside an exit handler.
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  });
  std::filesystem::create_directories(folder + "/leveldat");
  std::filesystem::create_directories(folder + "/man_data/backup2");
  std::filesystem::create_directories(folder + "/textfren");
  if (!plat::set_current_folder(folder)) std::abort();
  game_folder = folder;
  install_folder.clear();
  message_box_call = answer_at_once;
  back_buffer = back.data();
  save_buffer = save.data();
  draw_target = back_buffer;
  surface_pitch = 800;
  buffer_height = 600;
  buffer_pixels = 800 * 600;
  view_client_width = 800;
  view_client_height = 600;
  // Gives 256 distinct, non-zero colours, 0x100 to 0x1FF.
  for (int i = 0; i < 256; ++i) colour_table[std::size_t(i)] = std::uint16_t(0x100 + i);
  fonts[0] = gen::font_sheet(16, 16, 0, 245);
  fonts[1] = gen::font_sheet(16, 16, 1, 12);
  fonts[2] = gen::font_sheet(16, 16, 2, 240);
  fonts[3] = gen::font_sheet(20, 31, 4, 200);
  font16_glyphs = fonts[0].data();
  red16_glyphs = fonts[1].data();
  stfont16_glyphs = fonts[2].data();
  calig_glyphs = fonts[3].data();
}

const std::string& fuzz_folder() { return folder; }

void fuzz_write(const std::string& rel, const std::uint8_t* data, std::size_t n) {
  // Truncation keeps a longer earlier input's tail out; with n 0 the file is left empty.
  std::ofstream out(folder + "/" + rel, std::ios::binary | std::ios::trunc);
  if (n > 0) out.write(reinterpret_cast<const char*>(data), std::streamsize(n));
}

void fuzz_put_file(const std::string& name, const std::uint8_t* data, std::size_t n) {
  plat::Hfile f = plat::file_open(name, plat::ACCESS_WRITE, plat::Disposition::create_always);
  if (f == nullptr) std::abort();
  std::uint32_t done = 0;
  // A short write counts as a failure too.
  if (n > 0 && (!plat::file_write(f, data, std::uint32_t(n), &done) || done != n)) std::abort();
  plat::file_close(f);
}

void fuzz_drain_messages() {
  plat::Msg m;
  while (plat::peek_message(&m, nullptr, 0, 0, plat::PEEK_REMOVE)) {
  }
}

// Whole-byte patterns, so that the clearing is one checked memset each.
void fuzz_clear_view() {
  // Each pixel becomes 0x1212 here and 0x4343 in the save buffer, so the two stay distinguishable.
  std::memset(back.data(), 0x12, back.size() * sizeof back[0]);
  std::memset(save.data(), 0x43, save.size() * sizeof save[0]);
}
