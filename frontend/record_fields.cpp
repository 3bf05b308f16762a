/*
 * Moves text in and out of fixed-size character fields, formats the local date and time, and
 * creates folders relative to the game folder.
 */
#include "frontend/record_fields.h"

#include <cstdio>
#include <cstring>

#include "app/folders.h"
#include "platform/files.h"
#include "platform/system_info.h"

std::string field_text(const char* field, std::size_t size) {
  // A field filled to its last byte has no terminator, so the search is bounded by size.
  const void* end = std::memchr(field, 0, size);
  return std::string(field, end ? std::size_t(static_cast<const char*>(end) - field) : size);
}

void set_field(char* field, std::size_t size, const char* text) {
  if (size == 0) return;
  // Clearing first removes leftovers of a longer text and supplies the terminator; a field of 8
  // bytes keeps at most 7 characters.
  std::memset(field, 0, size);
  if (text == nullptr) return;
  const std::size_t n = strnlen(text, size - 1);
  std::memcpy(field, text, n);
}

namespace {

// Three numbers of two digits each with a separator between.
std::string two_digits_each(unsigned a, unsigned b, unsigned c, char separator) {
  char out[16];
  // The remainders hold each number to two digits, so year 2024 prints as 24.
  std::snprintf(out, sizeof out, "%02u%c%02u%c%02u", a % 100, separator, b % 100, separator, c % 100);
  return out;
}

}  // namespace

std::string today_text() {
  const plat::LocalTime t = plat::local_time();
  return two_digits_each(t.day, t.month, t.year, '/');
}

std::string now_text() {
  const plat::LocalTime t = plat::local_time();
  return two_digits_each(t.hour, t.minute, t.second, ':');
}

void make_game_folder_current() {
  if (!game_folder.empty()) plat::set_current_folder(game_folder);
}

bool make_record_folder(const char* folder) {
  // A relative folder name is resolved against the game folder, which stays current afterwards.
  make_game_folder_current();
  return plat::file_exists(folder) || plat::create_folder(folder);
}
