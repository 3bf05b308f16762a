// The item exchange window: the rows of the present characters, the pool of
// the absent friends' items, the drags between bags and pool, and what goes
// back when a move cannot be made or cannot be written.
#include "panels_fixture.h"

#include "app/control_state.h"
#include "app/control_table.h"
#include "frontend/shop_state.h"
#include "platform/faults.h"
#include "ui/character_window.h"
#include "ui/item_exchange.h"
#include "world/roster.h"
#include "world/unit_table.h"

namespace {

constexpr int rope = 20;

class Exchange : public PanelsProgram {
 protected:
  void SetUp() override {
    PanelsProgram::SetUp();
    // Level 3's party is roster 0, 2, 3 and 4 (slots 0 to 3); volunteers 10
    // and 11 stay home, each with a rope and nothing else.
    party_list.fill(255);
    for (int i = 0; i < 6; ++i)
      party_list[std::size_t(i)] = std::uint8_t(std::array<int, 6>{0, 2, 3, 4, 10, 11}[std::size_t(i)]);
    for (int id : {10, 11}) set_friend_bag(id, {rope});
    shop_stock_entry.fill(shop_stock_record{});
    for (int s = 0; s < 4; ++s)
      for (std::int16_t& k : unit_table[std::size_t(s)].inventory) k = 0;
  }
  static void set_friend_bag(int id, std::vector<int> items) {
    ASSERT_EQ(read_character(id), 1);
    for (int i = 0; i < inventory_slots; ++i)
      roster_scratch.inventory[i] = std::int16_t(i < int(items.size()) ? items[std::size_t(i)] : 0);
    ASSERT_EQ(write_character(roster_scratch, id), 1);
  }
  static std::vector<int> friend_bag(int id) {
    std::vector<int> bag;
    if (!read_character(id)) return bag;
    for (std::int16_t k : roster_scratch.inventory) bag.push_back(k);
    return bag;
  }
  static void open() {
    if (window_exists(27)) close_floating_window(27, 1);
    open_item_exchange();
    ASSERT_TRUE(window_exists(27));
  }
  static bool shown(int id) {
    const int slot = find_control(27, id);
    return slot != 0 && control_state(slot) != STATE_HIDDEN;
  }
  static const control_record& control(int id) { return control_at(find_control(27, id)); }
  // Entry e: row e / 8 (a present character), bag slot e % 8.
  static int entry_x(int e) { return 62 + 27 * (e % 8); }
  static int entry_y(int e) { return 27 + 41 * (e / 8); }
  static void drag_to(int id, int x, int y) {
    const control_record& c = control(id);
    press_in(27, c.x + 12, c.y + 12);
    move_in(27, (c.x + x) / 2, (c.y + y) / 2);
    move_in(27, x, y);
    release_in(27, x, y);
  }
  static void drag_to_entry(int id, int e) { drag_to(id, entry_x(e) + 12, caption_height + entry_y(e) + 12); }
  static void drag_to_pool(int id) { drag_to(id, 400, caption_height + 250); }
};

TEST_F(Exchange, RowsAndPoolAtTheOpening) {
  unit_table[2].inventory[3] = 7;
  unit_table[0].inventory[0] = rope;  // a present character's rope is no pool item
  open();
  EXPECT_STREQ(floating_windows[27].title.data(), "OBJETS");
  EXPECT_EQ(pool_count(rope), 2);
  EXPECT_EQ(exchange_row_of(0), 0);
  EXPECT_EQ(exchange_row_of(2), 2);
  EXPECT_TRUE(shown(2 * 8 + 3));
  EXPECT_FALSE(shown(2 * 8 + 4));  // an empty slot
  EXPECT_TRUE(shown(100 + rope));
  EXPECT_FALSE(shown(100 + 7));
  EXPECT_EQ(control(2 * 8 + 3).x, entry_x(2 * 8 + 3));
  EXPECT_EQ(control(100 + rope).y - caption_height, 70 + 25 * ((rope - 7) / 8 + 1));
  // Rows follow the present characters in order: an absent one leaves no
  // gap, and a ninth present character finds no row.
  unit_table[1].status = 1;
  open();
  EXPECT_EQ(exchange_row_of(1), -1);
  EXPECT_EQ(exchange_row_of(2), 1);
  for (int s = 4; s < 12; ++s) {
    unit_table[std::size_t(s)].status = 0;
    unit_table[std::size_t(s)].side = 0;
  }
  unit_table[1].status = 0;
  open();
  EXPECT_EQ(exchange_row_of(7), 7);
  EXPECT_EQ(exchange_row_of(8), -1);
  close_floating_window(27, 1);
  EXPECT_EQ(called("draw_shop_contents"), 2 + 1);
}

TEST_F(Exchange, BorrowingEmptiesTheFriendsOneADrag) {
  open();
  drag_to_entry(100 + rope, 0);
  EXPECT_EQ(unit_table[0].inventory[0], rope);
  EXPECT_EQ(pool_count(rope), 1);
  EXPECT_EQ(friend_bag(10)[0], 0);
  EXPECT_EQ(friend_bag(11)[0], rope);
  EXPECT_TRUE(shown(100 + rope));
  drag_to_entry(100 + rope, 1);
  EXPECT_EQ(unit_table[0].inventory[1], rope);
  EXPECT_EQ(pool_count(rope), 0);
  EXPECT_EQ(friend_bag(11)[0], 0);
  EXPECT_FALSE(shown(100 + rope));
  run_for(50);
  plat::headless_shot("borrowed.png");
}

TEST_F(Exchange, LendingFillsAFreeSlotOfAFriend) {
  unit_table[1].inventory[2] = 7;
  open();
  drag_to_pool(8 + 2);
  EXPECT_EQ(unit_table[1].inventory[2], 0);
  EXPECT_EQ(friend_bag(10)[1], 7);
  EXPECT_EQ(pool_count(7), 1);
  EXPECT_TRUE(shown(100 + 7));
  EXPECT_FALSE(shown(8 + 2));
  // And between bags: a free slot takes it, an occupied one does not.
  unit_table[1].inventory[3] = 9;
  unit_table[2].inventory[0] = 11;
  open();
  drag_to_entry(8 + 3, 2 * 8 + 5);
  EXPECT_EQ(unit_table[1].inventory[3], 0);
  EXPECT_EQ(unit_table[2].inventory[5], 9);
  drag_to_entry(2 * 8 + 5, 2 * 8);
  EXPECT_EQ(unit_table[2].inventory[5], 9);
  EXPECT_EQ(unit_table[2].inventory[0], 11);
  EXPECT_EQ(control(2 * 8 + 5).x, entry_x(2 * 8 + 5));
}

TEST_F(Exchange, MovesThatCannotBeMadeGoBack) {
  unit_table[0].inventory[0] = 64;  // a team flag: no pool place
  unit_table[0].inventory[1] = 7;
  shop_stock_entry[9].not_sold = 1;
  unit_table[0].inventory[2] = 9;  // not for sale: no pool place either
  open();
  EXPECT_EQ(find_control(27, 100 + 9), 0);
  drag_to_pool(0);
  EXPECT_EQ(unit_table[0].inventory[0], 64);
  drag_to_pool(2);
  EXPECT_EQ(unit_table[0].inventory[2], 9);
  // On its own place: it stays (and is not hidden).
  drag_to_entry(1, 1);
  EXPECT_EQ(unit_table[0].inventory[1], 7);
  EXPECT_TRUE(shown(1));
  // No friend has room: the lend goes back.
  set_friend_bag(10, {1, 2, 3, 4, 5, 6, 7, 8});
  set_friend_bag(11, {1, 2, 3, 4, 5, 6, 7, 8});
  open();
  const int count = pool_count(7);
  drag_to_pool(1);
  EXPECT_EQ(unit_table[0].inventory[1], 7);
  EXPECT_EQ(pool_count(7), count);
}

TEST_F(Exchange, FilesThatCannotBeReadOrWritten) {
  // A friend whose roster file cannot be read is never counted or written.
  party_list[4] = 50;
  open();
  EXPECT_EQ(pool_count(rope), 1);
  // A failed write undoes the move: the rope stays in the pool and the bag
  // stays empty.
  plat::fault_set(plat::Fault::file_write, 0, 1);
  drag_to_entry(100 + rope, 0);
  plat::fault_clear_all();
  EXPECT_EQ(unit_table[0].inventory[0], 0);
  EXPECT_EQ(pool_count(rope), 1);
  EXPECT_EQ(friend_bag(11)[0], rope);
  unit_table[0].inventory[3] = 7;
  open();
  plat::fault_set(plat::Fault::file_write, 0, -1);
  drag_to_pool(3);
  plat::fault_clear_all();
  EXPECT_EQ(unit_table[0].inventory[3], 7);
  EXPECT_EQ(pool_count(7), 0);
}

TEST_F(Exchange, ClosingInTheMiddleOfADragPutsTheItemBack) {
  unit_table[0].inventory[4] = 7;
  open();
  const control_record& c = control(4);
  press_in(27, c.x + 12, c.y + 12);
  move_in(27, 200, 200);
  EXPECT_EQ(unit_table[0].inventory[4], 0);  // taken up
  close_floating_window(27, 1);
  EXPECT_EQ(unit_table[0].inventory[4], 7);
  script("release 600 600");
  open();
  const control_record& p = control(100 + rope);
  press_in(27, p.x + 12, p.y + 12);
  EXPECT_EQ(pool_count(rope), 1);
  close_floating_window(27, 1);
  EXPECT_EQ(pool_count(rope), 2);
  script("release 600 600");
}

}  // namespace
