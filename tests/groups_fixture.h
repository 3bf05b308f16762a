// The builder's map on the game screen's input (orders/orders_fixture.h)
// with a machine table in which machine m plays player slot m, for the
// orders that a network game sends to the master.
#pragma once
#include "net/machine_table.h"
#include "orders_fixture.h"

// A message a hostile or confused peer might send, by what is wrong with it.
struct hostile_message {
  const char* name;
  std::vector<std::uint8_t> body;
  int sender;
};

class PartyOrders : public Orders {
 protected:
  void SetUp() override {
    Orders::SetUp();
    machine_table = {};
    for (int m = 0; m < 4; ++m) machine_table[std::size_t(m)].slot = std::uint8_t(m);
  }
  void TearDown() override {
    machine_table = {};
    Orders::TearDown();
  }
};
