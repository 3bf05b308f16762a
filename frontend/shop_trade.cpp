// The shop's trade rules, shared by the shop screen, the game screen's
// pop-up menu and the trades other machines announce.
#include "frontend/shop_trade.h"

#include <cstdio>
#include <string>

#include "app/folders.h"
#include "frontend/shop_screen.h"
#include "frontend/shop_state.h"
#include "frontend/shop_text.h"
#include "frontend/weapon_classes.h"
#include "gfx/text.h"
#include "net/message_transport.h"
#include "net/network.h"
#include "sound/side_of_network_slot.h"
#include "sound/speech_lines.h"
#include "ui/game_screen.h"
#include "ui/message_window.h"
#include "world/items.h"
#include "world/level_state.h"
#include "world/roster.h"
#include "world/settings.h"
#include "world/unit_table.h"

namespace {

constexpr int shop_title = 20502;  // "Fournisseur"
// The limit also keeps a purse within the single byte that holds it.
constexpr int max_purse = 200;
constexpr int people_slots = 150;
constexpr int trade_shop_screen_mode = 15;

bool person_slot(int unit) { return unit >= 0 && unit < people_slots; }

// The shopkeeper's wave for a notice, "" when the own side has no voice.
std::string shopkeeper_wave(int text) {
  const int side = side_of_network_slot(own_player_byte());
  if (side != 0 && side != 1) return {};
  char file[40];
  // Side 0 with text 20842 gives .\waves\IDS20842.WAV; side 1 gets an F in place of the I.
  std::snprintf(file, sizeof file, ".\\waves\\%cDS%d.WAV", side == 0 ? 'I' : 'F', text);
  return file;
}

void open_notice(int text) {
  set_message_text(string_resource(text));
  set_message_title(string_resource(shop_title));
  show_message_box(10);
}

// A refusal: the written notice and the shopkeeper's spoken one.
void refuse(int text) {
  open_notice(text);
  const std::string wave = shopkeeper_wave(text);
  if (!wave.empty()) play_interface_wave(wave.c_str());
}

int own_gold() { return unit_table[std::size_t(25 * own_player_slot())].gold; }

bool owned_here(int unit) { return network_mode == 0 || unit_table[std::size_t(unit)].owner == own_player_slot(); }

// A trade by another player's character leaves this machine's screen as it is.
void redraw_if_shown(int unit) {
  if (screen_mode == trade_shop_screen_mode && owned_here(unit)) draw_shop_contents(1);
}

// The stock and the count in the layout must move together, because kind_shown needs both to be at
// least 1.
void sold_one(int kind, int delta) {
  add_to_count(shop_stock_entry[std::size_t(kind)].count, delta);
  std::int16_t shown = std::int16_t(layout_field(kind, 2));
  add_to_count(shown, delta);
  set_layout_field(kind, 2, shown);
}

void say_line(int unit, const char* suffix) {
  play_unit_line(unit_table[std::size_t(unit)].roster_id, suffix, 0, unit);
}

// Each word is sent as 16 bits, low byte first, so 300 goes out as 0x2C, 0x01. The payload has
// room for four words, which is what sell_item sends.
void send_words(std::uint32_t type, std::initializer_list<int> words) {
  std::uint8_t payload[8]{};
  std::uint32_t n = 0;
  for (int w : words) {
    payload[n++] = std::uint8_t(w & 0xff);
    payload[n++] = std::uint8_t((w >> 8) & 0xff);
  }
  send_game_message(type, 254, payload, n);
}

// The trade's arguments as they must be before anything changes.
bool trade_allowed(int unit, int price, int kind) {
  // Testing the purse here lets buy_item and sell_item use its pointer without a test of their
  // own.
  return person_slot(unit) && shop_kind(kind) && price >= 0 && price <= max_purse && purse_of_unit(unit) != nullptr;
}

}  // namespace

// A single game has one purse for all characters; in a network game it is the owner's, in unit 25
// * owner. A unit or owner out of range gives null.
std::uint8_t* purse_of_unit(int unit) {
  if (!person_slot(unit)) return nullptr;
  if (network_mode == 0) return &unit_table[std::size_t(25 * own_player_slot())].gold;
  const std::int32_t owner = unit_table[std::size_t(unit)].owner;
  if (owner < 0 || owner > 3) return nullptr;
  return &unit_table[std::size_t(25 * owner)].gold;
}

// Checks in turn the stock, a free bag slot and the purse, then opens a question. Nothing is paid
// here; the unit, kind and price stay in the shared variables.
void request_buy_item(int unit, int kind) {
  shop_selected_kind = std::int16_t(kind);
  shop_character = unit;
  if (!person_slot(unit) || !shop_kind(kind) || !item_has_price(kind)) return;
  // A network game does not test the shown count here, nor does developer mode 3.
  if (network_mode == 0 && developer_mode != 3 && layout_field(kind, 2) <= 0) return;
  const unit_record& u = unit_table[std::size_t(unit)];
  bool full = true;
  for (std::int16_t item : u.inventory) full = full && item != 0;
  if (full) {
    refuse(20842);
    return;
  }
  shop_price = item_buy_price(kind);
  if (own_gold() < shop_price) {
    refuse(20847);
    return;
  }
  // A result of 1 only warns, and the purchase question still follows. The written notice appears
  // when the wave is missing, fails to play or subtitles are on.
  if (weapon_class_check(unit, kind) == 1) {
    const std::string wave = shopkeeper_wave(20845);
    if (wave.empty() || play_wave_once(wave.c_str()) == 0 || subtitles_on != 0) open_notice(20845);
  }
  // Kind 39 asks its own question, which names the skill to be learnt; with none left to learn, no
  // question opens.
  if (kind == 39) {
    const int skill = first_learnable_skill(unit);
    if (skill < 0) return;
    // string_resource hands out one buffer: the name is copied before the text is read.
    const std::string name = string_resource(10000 + skill);
    set_message_text(fill_first(string_resource(21702), "%s", name).c_str());
    set_message_title(string_resource(shop_title));
    show_message_box(39);
    return;
  }
  show_message_box(11);
}

void request_sell_item(int unit, int kind, int slot) {
  shop_price = item_sell_price(kind);
  shop_selected_kind = std::int16_t(kind);
  shop_character = unit;
  // A slot outside the bag becomes -1, which makes sell_item look for the first slot holding the
  // kind.
  shop_sell_slot = std::int8_t(slot >= 0 && slot < inventory_slots ? slot : -1);
  if (!person_slot(unit)) return;
  // A kind without a price is one the shop does not want.
  if (item_has_price(kind) && own_gold() + shop_price <= max_purse) {
    show_message_box(12);
    return;
  }
  refuse(20849);
}

int buy_item(int unit, int price, int kind, int announce) {
  if (!trade_allowed(unit, price, kind)) return 0;
  std::uint8_t& purse = *purse_of_unit(unit);
  unit_record& u = unit_table[std::size_t(unit)];
  // A stale check or a peer may ask for more than the purse holds: it ends empty.
  const auto pay = [&] { purse = std::uint8_t(purse > price ? purse - price : 0); };
  const bool speaks = announce == 1 && (network_mode == 0 || u.owner == own_player_slot());
  // When read_book accepts the kind, it is paid for and leaves the stock but takes no bag slot.
  if (read_book(unit, kind)) {
    pay();
    sold_one(kind, -1);
    redraw_if_shown(unit);
    if (speaks) say_line(unit, "n");
    return 1;
  }
  for (int slot = 0; slot < inventory_slots; ++slot) {
    if (u.inventory[std::size_t(slot)] != 0) continue;
    // Payment happens only once a free slot is found, and the loop stops there, so one item is
    // bought and paid for once.
    pay();
    u.inventory[std::size_t(slot)] = std::int16_t(kind);
    equip_item(unit, kind);
    if (network_mode != 0) save_character(unit, u.roster_id);
    sold_one(kind, -1);
    redraw_if_shown(unit);
    break;
  }
  // Only announce 1 sends the trade, so a trade applied with another value is not sent on again.
  if (announce == 1 && network_mode != 0) send_words(136, {unit, price, kind});
  if (speaks) say_line(unit, "n");
  return 1;
}

int sell_item(int unit, int price, int kind, int announce) {
  if (!trade_allowed(unit, price, kind)) return 0;
  unit_record& u = unit_table[std::size_t(unit)];
  // The slot comes from shop_sell_slot and not from an argument, so it must be set before the
  // call.
  int slot = shop_sell_slot;
  if (slot >= inventory_slots || slot < -1) return 0;
  if (slot == -1) {
    for (int s = 0; s < inventory_slots && slot == -1; ++s) {
      if (u.inventory[std::size_t(s)] == kind) slot = s;
    }
  }
  // Nothing to sell: no slot holds the kind, or the slot named holds another.
  if (slot == -1 || u.inventory[std::size_t(slot)] != kind) return 0;
  std::uint8_t& purse = *purse_of_unit(unit);
  // The sum is made as an int and capped before it goes back into the byte: 195 plus 12 gives 200.
  purse = std::uint8_t(purse + price > max_purse ? max_purse : purse + price);
  u.inventory[std::size_t(slot)] = 0;
  unequip_item(unit, kind);
  if (network_mode != 0) save_character(unit, u.roster_id);
  sold_one(kind, +1);
  redraw_if_shown(unit);
  // The slot actually emptied is sent, never -1, so the receiver can empty the same one.
  if (announce == 1 && network_mode != 0) send_words(137, {unit, price, kind, slot});
  return 1;
}
