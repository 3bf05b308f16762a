/*
 * Fills the shared glyph sheet from a data file if its memory is allocated; restoring uses string
 * 3023 as the path, or a fixed one if that is missing.
 */
#include "ui/calligraphy.h"

#include "app/data_files.h"
#include "app/memory_blocks.h"
#include "resources/string_table.h"

void load_calligraphy(const char* file) {
  if (calig_glyphs != nullptr) read_data_file(file, calig_glyphs, calig_sheet_size);
}

void restore_calligraphy() {
  const char* file = res::find_string(3023);
  load_calligraphy(file != nullptr ? file : ".\\vgk\\calig.vgk");
}
