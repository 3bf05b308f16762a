// The names of the effect files: the string table's ".\fx\%s" with a file
// name of the effects folder in place of "%s".
#pragma once
#include <string>

std::string effect_path(const char* name);
