#include "net/file_transfer.h"

// Without a network session there is no machine to send to.
int send_file_to_peers(std::uint8_t destination, const char* path, int file_id) { return 1; }
