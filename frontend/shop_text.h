// Texts of the shop with one number or name put in. A text from the data is
// never used as a format: only its first placeholder is filled, anything
// else is copied as it stands.
#pragma once
#include <string>

// The text with its first occurrence of placeholder ("%d" or "%s") replaced
// by value; the text unchanged when it has none, "" for a null text.
std::string fill_first(const char* text, const char* placeholder, const std::string& value);
std::string fill_first_number(const char* text, int value);
