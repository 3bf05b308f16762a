#include "net/file_transfer.h"

#include "app/call_log.h"

// The transfer is not built yet: a file to send is only noted, by its kind.
int send_file_to_peers(std::uint8_t destination, const char* path, int file_id) {
  note_call("send_file_to_peers", file_id);
  return 1;
}
