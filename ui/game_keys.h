// The game screen's keyboard commands, chosen by last_key_code when a key
// is released.
#pragma once

// Stops key scrolling and runs the key's command. Until the commands are
// built only the scrolling stops and the call is noted.
void game_key_command();
