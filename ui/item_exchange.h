// The item exchange window (floating window 27, "OBJETS", 544 x 376), opened
// from the shop: the bags of the characters present on the map, one row
// each, rearranged by drag and drop, and a pool of the items that the
// party's volunteers who are not on the map carry, counted by kind: taking
// an item from the pool takes it out of an absent friend's roster file,
// giving one writes it into an absent friend's bag.
#pragma once
#include <cstdint>

constexpr int item_exchange_window = 27;

void open_item_exchange();
void draw_item_exchange();
void item_exchange_command(int slot, int user_id, int event);
// dragged_item into the first empty bag slot of the first absent friend
// that has one, whose roster file is saved; false when no friend has room
// or the file cannot be written (nothing is changed then).
bool lend_to_pool();
// dragged_item out of the first bag slot holding it of the first absent
// friend carrying one, whose roster file is saved; false when none carries
// it or the file cannot be written.
bool borrow_from_pool();
// The pool's count of an item kind (0 for a kind without a pool place).
int pool_count(int kind);
// The row of a present character in the window, -1 for none.
int exchange_row_of(int unit);
