// Message 129: the set-up state, one section at a time (or all of them as
// section 99), from each machine to the others, so that every setup screen
// shows the same choices.
#include <cstdio>
#include <cstring>

#include "app/folders.h"
#include "app/main_windows.h"
#include "frontend/leader_choice.h"
#include "frontend/recruit_screen.h"
#include "net/chat_window.h"
#include "net/machine_table.h"
#include "net/message_transport.h"
#include "net/network.h"
#include "net/random_monsters.h"
#include "net/setup_state.h"
#include "ui/game_screen.h"
#include "world/level_state.h"

namespace {

constexpr std::uint32_t setup_message = 129;
constexpr int all_sections = 99;
constexpr int last_section = 17;
constexpr int name_bytes = 20;
constexpr std::uint8_t setup_setup_screen_mode = 14, leader_choice_mode = 9, recruit_screen_mode = 16;

// The bytes a section takes, 0 for a number that is not a section.
std::uint32_t section_size(int section) {
  switch (section) {
    case 1: return std::uint32_t(character_claims.size());
    case 2: return 4;
    case 3: return 1;
    case 4: return 7;
    case 5: return 8;
    case 17: return name_bytes;
    default: return section >= 6 && section <= 16 ? 1 : 0;
  }
}

bool section_present(int named, int section) { return named == all_sections || named == section; }

// The highest value an option may take; the options without a control stay 0.
int option_max(int section) {
  // Sections 11, 13, 15 and 16 end in the default and accept nothing but 0.
  switch (section) {
    case 6: return SETUP_MAPS - 1;
    case 7: return 2;
    case 8:
    case 9:
    case 14: return 1;
    case 10:
    case 12: return 3;
    default: return 0;
  }
}

// The format must take exactly one int, the own player's slot.
void developer_chat(const char* format) {
  if (developer_mode != 2 || network_mode == 0) return;
  char line[64];
  std::snprintf(line, sizeof line, format, own_player_slot());
  add_chat_line(line);
}

// Whether one section's bytes are sound; `from_master` allows the options.
bool section_sound(int section, const std::uint8_t* p, bool from_master) {
  switch (section) {
    case 1:
      for (std::size_t i = 0; i < character_claims.size(); ++i)
        if (p[i] > 1) return false;
      return true;
    case 2: return true;
    case 3: return p[0] <= SETUP_MAX_GOLD;
    case 4: {
      // The limit is on the sum of the seven counts, not on a single one.
      int soldiers = 0;
      for (int k = 0; k < 7; ++k) soldiers += p[k];
      return soldiers <= SETUP_SOLDIERS;
    }
    case 5:
      for (int k = 0; k < 8; ++k) {
        // Byte 255 reads as -1 and is accepted; 128 to 254 read as lower numbers and are refused.
        const auto place = std::int8_t(p[k]);
        if (place < -1 || place >= std::int8_t(character_claims.size())) return false;
      }
      return true;
    // The name is later used as a C string, so its ending zero must lie within the 20 bytes.
    case 17: return std::memchr(p, 0, name_bytes) != nullptr;
    // Options are taken only from machine 0. From another machine sections 6 to 16 are refused,
    // and so is 99, which contains them.
    default: return from_master && p[0] <= option_max(section);
  }
}

// Does no checks of its own: the bytes must have passed section_sound, and slot and sender must be
// 0 to 3.
void apply_section(int section, const std::uint8_t* p, int slot, int sender) {
  network_start_slot& row = network_start_table[std::size_t(slot)];
  switch (section) {
    // The claims are one table for all players, so the latest message replaces it whole; sections
    // 2 to 5 touch only the given slot.
    case 1: std::memcpy(character_claims.data(), p, character_claims.size()); break;
    case 2: std::memcpy(alliance_table[std::size_t(slot)].data(), p, 4); break;
    case 3:
      player_gold[std::size_t(slot)] = p[0];
      // The text is kept in step with the number.
      std::snprintf(player_gold_text[std::size_t(slot)].data(), player_gold_text[0].size(), "%d", p[0]);
      break;
    case 4:
      for (std::size_t k = 0; k < 7; ++k) row.unit_counts[k] = p[k];
      break;
    case 5:
      for (std::size_t k = 0; k < 8; ++k) row.claims[k] = std::int8_t(p[k]);
      break;
    // The name belongs to the machine, so it goes by sender and not by player slot.
    case 17: set_machine_name(machine_table[std::size_t(sender)], reinterpret_cast<const char*>(p)); break;
    default: set_setup_option(section, p[0]); break;
  }
}

}  // namespace

void send_start_screen_info(int section) {
  // With section 99 the message takes 2 bytes, 51 for sections 2 to 17 and the claims, so the
  // buffer is enough for up to 75 claims.
  std::uint8_t m[128] = {};
  const int slot = own_player_slot();
  const network_start_slot& row = network_start_table[std::size_t(slot)];
  m[0] = std::uint8_t(slot);
  m[1] = std::uint8_t(section);
  std::uint32_t n = 2;
  // Sections go out in rising order without numbers or lengths of their own, and the receiver must
  // walk them the same way. Slot 1 sending section 3 with 5 gold gives the bytes 1, 3, 5.
  for (int s = 1; s <= last_section; ++s) {
    if (!section_present(section, s)) continue;
    std::uint8_t* p = m + n;
    switch (s) {
      case 1: std::memcpy(p, character_claims.data(), character_claims.size()); break;
      case 2: std::memcpy(p, alliance_table[std::size_t(slot)].data(), 4); break;
      case 3: p[0] = std::uint8_t(player_gold[std::size_t(slot)]); break;
      case 4:
        for (std::size_t k = 0; k < 7; ++k) p[k] = std::uint8_t(row.unit_counts[k]);
        break;
      case 5:
        // A claim of -1 travels as 255 and becomes -1 again through the int8 cast on receipt.
        for (std::size_t k = 0; k < 8; ++k) p[k] = std::uint8_t(row.claims[k]);
        break;
      case 17: std::memcpy(p, machine_table[std::size_t(own_machine_index & 3)].name.data(), name_bytes); break;
      default: p[0] = std::uint8_t(setup_option(s)); break;
    }
    n += section_size(s);
  }
  send_game_message(setup_message, DEST_OTHERS, m, n);
  developer_chat("Player %d has sent start screen info.");
}

bool receive_start_screen_info(const std::uint8_t* p, std::uint32_t length, int sender) {
  if (length < 2 || sender < 0 || sender > 3 || sender >= connected_machines) return false;
  const int slot = p[0];
  // The slot named must be the one recorded for the sender, so a machine cannot write another
  // player's rows.
  if (slot > 3 || machine_table[std::size_t(sender)].slot != slot) return false;
  const int named = p[1];
  if (named != all_sections && (named < 1 || named > last_section)) return false;
  // Every section named must be there and sound before anything changes.
  std::uint32_t at = 2;
  for (int s = 1; s <= last_section; ++s) {
    if (!section_present(named, s)) continue;
    // The room is tested before the contents, so section_sound never reads past the received
    // length. Bytes left over after the last section are ignored.
    if (std::uint64_t(at) + section_size(s) > length || !section_sound(s, p + at, sender == 0)) return false;
    at += section_size(s);
  }
  // The second pass starts again behind the two leading bytes and takes the same steps, now
  // writing.
  at = 2;
  for (int s = 1; s <= last_section; ++s) {
    if (!section_present(named, s)) continue;
    apply_section(s, p + at, slot, sender);
    at += section_size(s);
  }
  // Only a set-up screen that is showing is refreshed; in other modes the new state is just
  // stored.
  if (screen_mode == setup_setup_screen_mode) open_net_setup_screen();
  if (screen_mode == leader_choice_mode) redraw_main_view(1);
  if (screen_mode == recruit_screen_mode) open_recruit_screen(setup_setup_screen_mode, recruit_slot);
  developer_chat("Player %d has received screen info.");
  return true;
}
