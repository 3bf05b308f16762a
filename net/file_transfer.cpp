#include "net/file_transfer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>
#include "app/call_log.h"
#include "app/folders.h"
#include "net/machine_table.h"
#include "net/master_files.h"
#include "net/network.h"
#include "net/net_log.h"
#include "platform/files.h"
#include "platform/window.h"

namespace {

constexpr std::uint8_t CHUNK_TAG = 4;
constexpr std::uint8_t SHORT_CHUNK = 0x40;
constexpr std::uint8_t NAME_CHUNK = 0x80;
constexpr std::uint32_t NAME_FIELD = 12;  // the sender's name of the file, 200 bytes
constexpr std::uint32_t NAME_FIELD_SIZE = 200;

// What a receiver knows of one sender's transfer between chunks.
struct incoming_transfer {
  bool active = false;    // chunk 0 came and nothing went wrong since
  bool complete = false;  // the short chunk came: only the name chunk may follow
  std::uint32_t next = 0;
  std::uint32_t chunks = 0;
  std::uint64_t bytes = 0;
};
std::array<incoming_transfer, 4> incoming;
// Why the sender's last transfer did not arrive whole (the first thing that
// went wrong); none while it is whole or under way.
std::array<std::optional<std::string>, 4> failures;


// Host paths of the game's paths.
std::FILE* open_host(const std::string& game_path, const char* mode) {
  return std::fopen(plat::resolve_path(game_path).c_str(), mode);
}

bool file_id_known(int id) { return id == 3 || id == 5 || id == 130; }

std::string transfer_not_stored(const std::string& path) { return file_fault_with_path(file_not_stored, path); }
std::string transfer_not_whole() { return file_fault_text(file_not_whole); }

void fail(int sender, const std::string& why) {
  incoming[std::size_t(sender)] = incoming_transfer{};
  if (!failures[std::size_t(sender)]) failures[std::size_t(sender)] = why;
  plat::file_delete(partial_file_path(sender));
}

// The sender's own name of the file, as the log and the player see it: its
// last component, printable, bounded. The file itself is never opened.
std::string shown_name(const std::uint8_t* field, std::size_t size) {
  char name[NAME_FIELD_SIZE + 1] = {};
  std::memcpy(name, field, std::min<std::size_t>(size, NAME_FIELD_SIZE));
  const char* last = name;
  for (const char* p = name; *p != '\0'; ++p)
    if (*p == '/' || *p == '\\' || *p == ':') last = p + 1;
  return net_log_text(last, 99);
}

// Hands the game the name chunk as the notice of the file.
void tell_game(int sender, const game_message_header& h, const std::uint8_t* payload) {
  const std::string local = received_file_name(sender);
  std::array<std::uint8_t, FILE_NOTICE_SIZE> notice{};
  std::memcpy(notice.data(), payload + 4, FILE_NOTICE_SIZE);
  // The game finds the file under the local name, never under the sender's.
  std::memset(notice.data() + FILE_NOTICE_LOCAL_NAME, 0, FILE_NOTICE_SIZE - FILE_NOTICE_LOCAL_NAME);
  std::memcpy(notice.data() + FILE_NOTICE_LOCAL_NAME, local.c_str(), local.size());
  game_message_header n;
  n.type = payload[1];
  n.length = FILE_NOTICE_SIZE;
  n.sender = h.sender;
  n.extra = payload[0];
  pass_file_notice(n, notice.data());
}

void finish(int sender, const game_message_header& h, const std::uint8_t* payload) {
  incoming_transfer& t = incoming[std::size_t(sender)];
  const std::string name = shown_name(payload + NAME_FIELD, NAME_FIELD_SIZE);
  const std::string what = "file " + std::to_string(payload[1]) + " from " + std::to_string(sender) + " " + name;
  plat::clear_file_error();
  if (!t.active || !t.complete) fail(sender, transfer_not_whole());  // the data did not all come
  else if (!plat::file_rename_over(partial_file_path(sender), received_file_path(sender)))
    fail(sender, transfer_not_stored(received_file_path(sender)));
  t = incoming_transfer{};
  if (net_log_enabled()) net_log_line(what + (failures[std::size_t(sender)] ? " failed" : ""));
  // A file that did not come still reaches the game: the machine must not
  // play another map or game in its place.
  tell_game(sender, h, payload);
}

// Appends the chunk's bytes to the partial file.
bool append(const std::string& partial, const std::uint8_t* data, std::uint32_t n) {
  plat::Hfile f = plat::file_open(partial, plat::ACCESS_WRITE, plat::Disposition::open_existing);
  if (f == nullptr) return false;
  std::uint32_t done = 0;
  const bool written = plat::file_seek(f, 0, plat::SEEK_FROM_END) >= 0 &&
                       (n == 0 || (plat::file_write(f, data, n, &done) && done == n));
  return plat::file_close(f) && written;
}

void take_data(int sender, std::uint32_t number, bool last, const std::uint8_t* data, std::uint32_t n) {
  incoming_transfer& t = incoming[std::size_t(sender)];
  const std::string partial = partial_file_path(sender);
  plat::clear_file_error();
  if (number == 0 && !t.active) {
    t = incoming_transfer{};
    t.active = true;
    failures[std::size_t(sender)].reset();
    plat::Hfile f = plat::file_open(partial, plat::ACCESS_WRITE, plat::Disposition::create_always);
    if (f == nullptr || !plat::file_close(f)) return fail(sender, transfer_not_stored(partial));
  } else if (!t.active) {
    return;  // a transfer already given up: its rest is dropped
  } else if (t.complete || number != t.next || t.chunks >= FILE_CHUNKS_MAX) {
    return fail(sender, transfer_not_whole());  // missing, repeated or after the end
  }
  if (t.bytes + n > FILE_RECEIVE_MAX) return fail(sender, file_fault_text(file_too_large));
  if (!append(partial, data, n)) return fail(sender, transfer_not_stored(partial));
  t.bytes += n;
  ++t.chunks;
  t.next = (number + 1) & (FILE_CHUNKS_MAX - 1);
  t.complete = last;
}

}  // namespace

std::string received_file_name(int sender) {
  char name[16];
  std::snprintf(name, sizeof name, "TmpFl%d.Net", sender & 3);
  return name;
}

std::string received_file_path(int sender) {
  return game_folder.empty() ? received_file_name(sender) : game_folder + "\\" + received_file_name(sender);
}

std::string partial_file_path(int sender) { return received_file_path(sender) + ".part"; }

int send_file_to_peers(std::uint8_t destination, const char* path, int file_id) {
  note_call("send_file_to_peers", file_id);  // the menus' tests see which file went
  if (path == nullptr) return -1;
  std::FILE* f = open_host(path, "rb");
  if (f == nullptr) return -1;
  const std::uint32_t room = max_message_size > 6 + 4 ? std::uint32_t(max_message_size - 6) : 0;
  long size = -1;
  if (std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
  // The chunk number counts 16384 chunks; a file that needs more is refused.
  if (room == 0 || size < 0 || std::uint64_t(size) / room + 1 > FILE_CHUNKS_MAX || std::fseek(f, 0, SEEK_SET) != 0) {
    std::fclose(f);
    return -1;
  }
  const std::uint8_t prologue = 0;
  send_game_message(MSG_FILE_PROLOGUE, destination, &prologue, 1);
  plat::sleep_ms(100);
  std::vector<std::uint8_t> chunk(std::size_t(room) + 4);
  for (std::uint32_t number = 0;; ++number) {
    const std::size_t got = std::fread(chunk.data() + 4, 1, room, f);
    chunk[0] = CHUNK_TAG;
    chunk[1] = std::uint8_t(file_id);
    chunk[2] = std::uint8_t(((number >> 8) & 0x3F) | (got < room ? SHORT_CHUNK : 0));
    chunk[3] = std::uint8_t(number & 0xFF);
    send_game_message(MSG_FILE_CHUNK, destination, chunk.data(), std::uint32_t(4 + got));
    if (got < room) break;
  }
  std::array<std::uint8_t, FILE_NAME_CHUNK_SIZE> name{};
  name[0] = CHUNK_TAG;
  name[1] = std::uint8_t(file_id);
  name[2] = NAME_CHUNK;
  std::strncpy(reinterpret_cast<char*>(name.data() + NAME_FIELD), path, NAME_FIELD_SIZE - 1);
  send_game_message(MSG_FILE_CHUNK, destination, name.data(), FILE_NAME_CHUNK_SIZE);
  return std::fclose(f);
}

void receive_file_chunk(const game_message_header& h, const std::uint8_t* payload) {
  if (h.length < 4) return net_log_drop("file chunk", h.sender, payload, h.length);
  if (payload[0] < 1 || payload[0] > 5) return;  // not a chunk of this kind
  // The master is the only machine that sends files.
  if (h.sender != 0 || own_machine_index == 0 || !file_id_known(payload[1]))
    return net_log_drop("file chunk", h.sender, payload, h.length);
  const int sender = int(h.sender);
  if ((payload[2] & NAME_CHUNK) != 0) {
    if (h.length < FILE_NAME_CHUNK_SIZE) {
      fail(sender, transfer_not_whole());
      return net_log_drop("file name", h.sender, payload, h.length);
    }
    return finish(sender, h, payload);
  }
  const std::uint32_t number = (std::uint32_t(payload[2] & 0x3F) << 8) | payload[3];
  take_data(sender, number, (payload[2] & SHORT_CHUNK) != 0, payload + 4, h.length - 4);
}

void drop_file_transfer(int sender) {
  if (sender < 0 || sender > 3) return;
  if (incoming[std::size_t(sender)].active) fail(sender, transfer_not_whole());
}

void drop_all_file_transfers() {
  for (int s = 0; s < 4; ++s) drop_file_transfer(s);
  failures.fill(std::nullopt);
}

std::optional<std::string> received_file_failure(int sender) {
  if (sender < 0 || sender > 3) return std::nullopt;
  return failures[std::size_t(sender)];
}

std::string sent_file_name(const std::uint8_t* notice, std::uint32_t size) {
  // The sender's name lies before the local one in the notice.
  if (size < FILE_NOTICE_LOCAL_NAME) return {};
  return shown_name(notice + 8, FILE_NOTICE_LOCAL_NAME - 8);
}
