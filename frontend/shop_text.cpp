/*
 * Fills the first placeholder of a text by search and replace: "%d of %d" with 5 becomes "5 of
 * %d".
 */
#include "frontend/shop_text.h"

#include <cstring>

std::string fill_first(const char* text, const char* placeholder, const std::string& value) {
  if (text == nullptr) return {};
  std::string s(text);
  const std::size_t at = s.find(placeholder);
  if (at != std::string::npos) s.replace(at, std::strlen(placeholder), value);
  return s;
}

std::string fill_first_number(const char* text, int value) { return fill_first(text, "%d", std::to_string(value)); }
