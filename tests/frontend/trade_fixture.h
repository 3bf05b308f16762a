// The program on its game screen (level 3, British side) with a clean shop:
// every kind in stock and shown, the first hero with an empty bag and 100
// gold. The game messages sent are kept.
#pragma once
#include <cstring>

#include "ui/commands_fixture.h"
#include "app/folders.h"
#include "frontend/shop_state.h"
#include "frontend/shop_trade.h"
#include "world/settings.h"
#include "world/unit_table.h"

class Trades : public Commands {
 protected:
  void SetUp() override {
    Commands::SetUp();
    init_shop_stock();
    for (int kind = 1; kind < shop_stock_kinds; ++kind) {
      shop_stock_entry[std::size_t(kind)].count = 5;
      set_layout_field(kind, 0, kind);
      set_layout_field(kind, 2, 5);
    }
    unit_record& u = hero();
    for (auto& item : u.inventory) item = 0;
    u.equip_bits = 0;
    u.weapon_kind = 4;  // a musketeer
    gold() = 100;
    subtitles_on = 0;
    shop_sell_slot = -1;
    current_message_kind = -1;
  }
  void TearDown() override {
    subtitles_on = 1;
    developer_mode = 0;
    Commands::TearDown();
  }
  static unit_record& hero() { return unit_table[0]; }
  static std::uint8_t& gold() { return unit_table[0].gold; }
  static int stock(int kind) { return shop_stock_entry[std::size_t(kind)].count; }
  static int shown(int kind) { return layout_field(kind, 2); }
  // The open message kind, -1 when window 5 is closed.
  static int box() { return window_exists(message_window_id) ? current_message_kind : -1; }
  // "Oui" to the question up.
  static void press_yes() { message_box_event(find_control(message_window_id, 12), 12, 2); }
  static void fill_bag(int kind) {
    for (auto& item : hero().inventory) item = std::int16_t(kind);
  }
};
