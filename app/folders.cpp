/*
 * Defines the shared folder paths, empty until start-up sets them.
 */
#include "app/folders.h"

std::string game_folder;
std::string install_folder;
std::uint8_t developer_mode = 0;
