/*
 * Builds one-line text records and appends them to a file. The functions for the table, messages
 * and drops each make a string and hand it to net_log_line, which writes and flushes it. The drop
 * counter, the set of handed types and the traffic totals live in memory and work without an open
 * log. net_log_close resets the totals but leaves the counter and the set alone.
 */
#include "net/net_log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include "net/machine_table.h"
#include "net/network.h"
#include "platform/window.h"

std::uint32_t net_messages_handed = 0;
std::uint32_t net_messages_dropped = 0;

namespace {
std::FILE* log_file = nullptr;
std::string last_table;
std::set<std::uint32_t> handed_types;
struct traffic_totals {
  bool playing = false;
  std::uint32_t start_ms = 0;
  std::uint64_t sent = 0, received = 0;
};
traffic_totals traffic;

// Two digits a byte, high half first: 0x1f gives "1f". With max 64, a message of 70 bytes gives
// 128 digits and then "...".
std::string hex(const std::uint8_t* p, std::uint32_t n, std::uint32_t max) {
  static const char digits[] = "0123456789abcdef";
  std::string s;
  for (std::uint32_t i = 0; i < n && i < max; ++i) {
    s += digits[p[i] >> 4];
    s += digits[p[i] & 15];
  }
  if (n > max) s += "...";
  return s;
}
}  // namespace

void net_log_open() {
  // Closing first keeps a second call from leaking the earlier file.
  net_log_close();
  const char* path = std::getenv("KSN_NET_LOG");
  if (path == nullptr || *path == 0) return;
  log_file = std::fopen(path, "a");
  if (log_file == nullptr) std::fprintf(stderr, "KSN_NET_LOG=%s cannot be written\n", path);
}

void net_log_close() {
  // The totals must go out before the reset and the fclose below. The unsigned subtraction
  // survives a wrap of the tick count: start 4294967000 and now 704 give 1000 ms.
  if (log_file != nullptr && traffic.playing)
    net_log_line("totals play_ms=" + std::to_string(std::uint32_t(plat::tick_count() - traffic.start_ms)) +
                 " sent=" + std::to_string(traffic.sent) + " received=" + std::to_string(traffic.received));
  traffic = traffic_totals{};
  if (log_file != nullptr) std::fclose(log_file);
  log_file = nullptr;
  // Forgotten so that a log opened later gets its table line even if nothing changed in between.
  last_table.clear();
}

bool net_log_enabled() { return log_file != nullptr; }

void net_log_line(const std::string& line) {
  if (log_file == nullptr) return;
  std::fputs(line.c_str(), log_file);
  std::fputc('\n', log_file);
  std::fflush(log_file);  // other programs of a test read it while this one runs
}

std::string net_log_text(const char* text, std::size_t max) {
  std::string s;
  for (std::size_t i = 0; i < max && text[i] != 0; ++i) {
    // Without the cast, where char is signed, a byte of 233 would read as -23 and become '?'. A
    // line feed does become '?', so a peer's name can't begin a new log line.
    const unsigned char c = static_cast<unsigned char>(text[i]);
    s += (c < 32 || c == 127) ? '?' : char(c);
  }
  return s;
}

void net_log_table_if_changed() {
  if (log_file == nullptr) return;
  std::string t = "table mode=" + std::to_string(network_mode) + " own=" + std::to_string(own_machine_index) +
                  " machines=" + std::to_string(connected_machines) + " started=" + std::to_string(game_started_flag) +
                  " owners=";
  for (std::size_t s = 0; s < 4; ++s) t += (s ? "," : "") + std::to_string(slot_owner_table[s]);
  for (std::size_t i = 0; i < 4; ++i) {
    const machine_record& m = machine_table[i];
    t += " | " + std::to_string(i) + ": flags=" + std::to_string(m.flags) +
         " name=" + net_log_text(m.name.data(), m.name.size()) + " id=" + std::to_string(m.player_id) +
         " diff=" + std::to_string(m.diff_value) + " slot=" + std::to_string(m.slot);
  }
  if (t == last_table) return;
  last_table = t;
  net_log_line(t);
}

void net_log_message(std::uint32_t type, std::uint32_t sender, const std::uint8_t* payload, std::uint32_t length) {
  if (log_file == nullptr) return;
  net_log_line("message type=" + std::to_string(type) + " sender=" + std::to_string(sender) +
               " length=" + std::to_string(length) + " bytes=" + hex(payload, length, 64));
}

void net_log_drop(const char* reason, std::uint32_t from, const std::uint8_t* message, std::uint32_t size) {
  // Counted before the log test, so the number holds without a log.
  ++net_messages_dropped;
  if (log_file == nullptr) return;
  net_log_line(std::string("drop reason=") + reason + " from=" + std::to_string(from) +
               " size=" + std::to_string(size) + " bytes=" + hex(message, size, 32));
}

void note_handed_type(std::uint32_t type) { handed_types.insert(type); }
bool handed_type_seen(std::uint32_t type) { return handed_types.count(type) != 0; }

void mark_play_start() {
  traffic = traffic_totals{};
  traffic.playing = true;
  traffic.start_ms = plat::tick_count();
}
void count_sent_bytes(std::uint64_t n) {
  if (traffic.playing) traffic.sent += n;
}
void count_received_bytes(std::uint64_t n) {
  if (traffic.playing) traffic.received += n;
}
