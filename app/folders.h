// The game's folders and the developer switch, set by start-up.
#pragma once
#include <cstdint>
#include <string>

// The current folder right after the "PATH" registry value was applied;
// state files are read and written relative to it. Host path, any length.
extern std::string game_folder;
// The drive letter of "INSTALL" followed by ":\KSN" (e.g. "D:\KSN"); empty
// when "INSTALL" is missing or empty. Second place data files are looked up.
extern std::string install_folder;
// 0 to 3 from "debug.dat" (0 when missing).
extern std::uint8_t developer_mode;
