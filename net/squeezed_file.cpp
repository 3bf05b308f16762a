#include "net/squeezed_file.h"

int squeeze_file(const char*, const char*) { return 0; }
int unsqueeze_file(const char*, const char*) { return 0; }
