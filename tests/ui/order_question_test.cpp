// A unit asked about before an order (its order question) is kept in
// shop_character until the answer: slots past 127 stay whole, so the "Oui"
// orders the unit that was clicked.
#include "orders_fixture.h"
#include "ui/message_window.h"

namespace {

class OrderTarget : public Orders {};

TEST_F(OrderTarget, TheAskedAboutUnitIsTheOneOrdered) {
  unit_record& member = gen::add_unit(0, 0, 2, 2);
  member.selected = 1;
  selected_unit = 0;
  struct {
    int slot;
    bool right;
  } cases[] = {{50, false}, {140, false}, {149, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot);
    unit_record& e = gen::add_unit(c.slot, 1, 8, 8);
    e.order_flag = 1;
    calls.clear();
    if (c.right) right_click_cell(8, 8);
    else click_cell(8, 8);
    ASSERT_EQ(called("show_message_box(18)"), 1);
    EXPECT_EQ(shop_character, c.slot);
    // "Oui" of the question.
    message_box_event(0, 12, 2);
    EXPECT_EQ(called("order_unit(" + std::to_string(c.slot) + ")"), 1);
    EXPECT_EQ(e.order_flag, 0);
    e.status = 1;  // gone, so that the next case's unit stands alone on the cell
  }
}

}  // namespace
