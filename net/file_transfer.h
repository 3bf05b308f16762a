// Files sent to the other machines of a network game: a prologue (core type
// 2), data chunks and a name chunk (core type 3). A receiver writes the
// chunks into a partial file beside "TmpFl<n>.Net" (n the sender), puts it
// in place once the transfer is whole and then tells the game; a transfer
// that failed leaves its reason, and the game is told of it too.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include "net/message_transport.h"

constexpr std::uint32_t FILE_NAME_CHUNK_SIZE = 212;
constexpr std::uint32_t FILE_NOTICE_SIZE = 208;        // what the game gets of a name chunk
constexpr std::uint32_t FILE_NOTICE_LOCAL_NAME = 108;  // the local file name inside the notice
constexpr std::uint32_t FILE_CHUNKS_MAX = 16384;       // the chunk number has 14 bits
constexpr std::uint64_t FILE_RECEIVE_MAX = 16u << 20;  // a received file grows no further

// Sends the file at path to destination (254: all other machines) as file
// id (3 a saved game, 5 a custom level, 130 the skirmish level). The result
// of closing the file (0), or -1 when it cannot be opened or would need
// more chunks than their number can count; then nothing is sent.
int send_file_to_peers(std::uint8_t destination, const char* path, int file_id);

// A chunk of core type 3. Only the master sends files: chunks from another
// machine or of another id are dropped unwritten.
void receive_file_chunk(const game_message_header& header, const std::uint8_t* payload);
// The machine went: its unfinished transfer is dropped with its partial file.
void drop_file_transfer(int sender);
// Every transfer dropped and every failure forgotten (a new session).
void drop_all_file_transfers();

// Why the sender's last transfer did not arrive whole, as a player is told
// it (what the disk said when it refused the file); none when it arrived
// whole, or is under way. A file whose transfer ended (its name chunk came)
// is noticed to the game whole or not: the game finds its failure here.
std::optional<std::string> received_file_failure(int sender);
// The sender's own name of a file in its notice, as a player may be shown
// it: the last component, printable, bounded; empty when there is none.
std::string sent_file_name(const std::uint8_t* notice, std::uint32_t size);

// "TmpFl<n>.Net", its path in the game folder and the partial file it is
// written as.
std::string received_file_name(int sender);
std::string received_file_path(int sender);
std::string partial_file_path(int sender);
