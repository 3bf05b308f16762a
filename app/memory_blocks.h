// The six moveable memory blocks of the program: two text buffers and the
// glyph sheets of the bitmap fonts. Their addresses are valid only while the
// blocks are locked (the application is active) and are published anew at
// every lock.
#pragma once
#include <array>
#include <cstdint>
#include "platform/types.h"

constexpr int memory_block_count = 6;
constexpr std::uint32_t text_buffer_size = 255;
constexpr std::uint32_t font_sheet_size = 65280;    // 255 glyphs of 256 bytes
constexpr std::uint32_t calig_sheet_size = 158100;  // 255 glyphs of 620 bytes

// Handles in allocation order; null when never allocated or allocation failed.
extern std::array<plat::Hglobal, memory_block_count> global_memory_blocks;

extern char* text_buffer;              // block 1
extern char* caption_buffer;           // block 2
extern std::uint8_t* font16_glyphs;    // block 3, font 0
extern std::uint8_t* red16_glyphs;     // block 4, font 1
extern std::uint8_t* calig_glyphs;     // block 5, fonts 4 to 6
extern std::uint8_t* stfont16_glyphs;  // block 6, font 2

// Allocates the six blocks (a failure shows the "GMA Err" box naming the
// block), then locks them. 1 when every block exists, 0 when one could not
// be allocated: start-up cannot go on without them.
int alloc_memory_blocks();
void lock_memory_blocks();
void unlock_memory_blocks();
void free_memory_blocks();
