// Saved games: the save stream packed into slot files. Until the save stream
// is built, saving and loading fail (result 0) without touching any file.
#pragma once
#include <cstdint>

// Writes the game into path (full 1: packed slot save with the state
// files). 1 on success.
int save_game_file(const char* path, std::uint8_t full);
// Reads a game written by save_game_file. 1 on success.
int load_game_file(const char* path, std::uint8_t full);
