#include "app/memory_blocks.h"

#include "app/error_boxes.h"
#include "platform/global_memory.h"
#include "platform/messages.h"
#include "platform/window.h"

std::array<plat::Hglobal, memory_block_count> global_memory_blocks{};

char* text_buffer = nullptr;
char* caption_buffer = nullptr;
std::uint8_t* font16_glyphs = nullptr;
std::uint8_t* red16_glyphs = nullptr;
std::uint8_t* calig_glyphs = nullptr;
std::uint8_t* stfont16_glyphs = nullptr;

namespace {

constexpr std::array<std::uint32_t, memory_block_count> block_sizes = {text_buffer_size, text_buffer_size,
                                                                       font_sheet_size,  font_sheet_size,
                                                                       calig_sheet_size, font_sheet_size};
// The box names the block by these texts (blocks 3 and 4 both say "3").
constexpr std::array<const char*, memory_block_count> block_names = {"0", "1", "3", "3", "4", "5"};

void publish(int i, void* p) {
  switch (i) {
    case 0: text_buffer = static_cast<char*>(p); break;
    case 1: caption_buffer = static_cast<char*>(p); break;
    case 2: font16_glyphs = static_cast<std::uint8_t*>(p); break;
    case 3: red16_glyphs = static_cast<std::uint8_t*>(p); break;
    case 4: calig_glyphs = static_cast<std::uint8_t*>(p); break;
    case 5: stfont16_glyphs = static_cast<std::uint8_t*>(p); break;
  }
}

void unlock_fully(plat::Hglobal h) {
  // Bounded: a block is never locked more than a handful of times.
  for (int guard = 0; guard < 1 << 16 && plat::global_unlock(h) > 0; ++guard) {
  }
}

}  // namespace

int alloc_memory_blocks() {
  int ok = 1;
  for (int i = 0; i < memory_block_count; ++i) {
    global_memory_blocks[i] = plat::global_alloc(block_sizes[i]);
    if (global_memory_blocks[i] == nullptr) {
      // Blocks are allocated before the main view exists: the box has no owner.
      message_box_call(nullptr, block_names[i], "GMA Err", plat::MB_OK);
      ok = 0;
    }
  }
  lock_memory_blocks();
  return ok;
}

void lock_memory_blocks() {
  for (int i = 0; i < memory_block_count; ++i) {
    plat::Hglobal h = global_memory_blocks[i];
    publish(i, h ? plat::global_lock(h) : nullptr);
  }
}

void unlock_memory_blocks() {
  for (int i = 0; i < memory_block_count; ++i) {
    if (global_memory_blocks[i]) unlock_fully(global_memory_blocks[i]);
  }
}

void free_memory_blocks() {
  for (int i = 0; i < memory_block_count; ++i) {
    plat::Hglobal h = global_memory_blocks[i];
    if (h == nullptr) continue;
    unlock_fully(h);
    plat::global_free(h);
    // A freed handle is forgotten so that no later lock can reach it.
    global_memory_blocks[i] = nullptr;
    publish(i, nullptr);
  }
}
