// The network trace of KSN_NET_LOG=FILE: one line per change of the
// machine table, per message handed to the game, per message dropped and
// per system notice. Without the setting nothing is written.
#pragma once
#include <cstdint>
#include <string>

void net_log_open();  // reads the setting; start-up calls it
void net_log_close();
bool net_log_enabled();
// One line, as given (peer texts are never a format).
void net_log_line(const std::string& line);
// Writes the table line when anything of the table changed since the last.
void net_log_table_if_changed();
void net_log_message(std::uint32_t type, std::uint32_t sender, const std::uint8_t* payload, std::uint32_t length);
void net_log_drop(const char* reason, std::uint32_t from, const std::uint8_t* message, std::uint32_t size);
// A peer text made printable for the log: bounded, control bytes as '?'.
std::string net_log_text(const char* text, std::size_t max);

// Messages handed to the game since start-up (send notices not counted).
extern std::uint32_t net_messages_handed;
// Messages dropped as malformed or unauthorised.
extern std::uint32_t net_messages_dropped;

// Whether a message of the type reached the game since start-up.
void note_handed_type(std::uint32_t type);
bool handed_type_seen(std::uint32_t type);

// The traffic of a network game in play: bytes of the game frames this
// machine sent and received since play began (mark_play_start). The log's
// last line, when play began, is "totals play_ms=... sent=... received=...".
void mark_play_start();
void count_sent_bytes(std::uint64_t n);
void count_received_bytes(std::uint64_t n);
