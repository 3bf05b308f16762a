#include "world/save_stream.h"

int save_game_file(const char* path, std::uint8_t full) { return 0; }

int load_game_file(const char* path, std::uint8_t full) { return 0; }
