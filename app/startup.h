// Start-up and shutdown of the program.
#pragma once
#include <cstdint>
#include <string>
#include "platform/types.h"

extern plat::Hinstance instance_handle;
extern std::int32_t command_line_level;  // -1 when no level was asked for
extern std::int32_t command_line_side;
// Set when a command-line level was accepted; the title screen clears it
// when it starts that level, so that it starts it only once.
extern std::uint8_t command_line_pending;
extern std::uint8_t display_kind;  // 10 palette display, 20 any other
constexpr std::uint8_t DISPLAY_PALETTE = 10;
constexpr std::uint8_t DISPLAY_HIGH_COLOUR = 20;

// The product's registry keys: the first, else the second.
extern const char* const registry_root_primary;
extern const char* const registry_root_fallback;

// 1 when the program is ready for the message loop, 0 when it must end.
int init_application(plat::Hinstance instance, plat::Hinstance previous, int show_command,
                     const std::string& command_line);
void shutdown_application();
void set_main_title(const char* text);

// The command line rule: a level 0 to 36 at its start and a side 0 or 1 from
// its third character; anything else counts as an empty line. 1 when accepted.
int parse_command_line(const std::string& line, std::int32_t* level, std::int32_t* side);
