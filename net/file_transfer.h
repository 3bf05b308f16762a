// Files sent to the other machines of a network game, in chunks.
#pragma once
#include <cstdint>

// Sends the file at path to destination (254: all other machines) as file
// id (5: a custom level). 1 when sent or when there is nobody to send to.
int send_file_to_peers(std::uint8_t destination, const char* path, int file_id);
