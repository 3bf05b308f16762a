// The game screen's keyboard commands, chosen by last_key_code when a key
// is released.
#pragma once
#include <cstdint>
#include <string>

// Stops key scrolling and runs the key's command.
void game_key_command();

// The developer's raid on the home fort (Shift+F in developer mode 2): the
// number asked in a one-line dialog, kept when the dialog is cancelled.
extern std::int32_t raid_event_number;
void fort_raid_dialog();
// The number typed: its first 20 characters read as a decimal value, held
// within the 32-bit limits.
std::int32_t raid_number_from_text(const std::string& text);
