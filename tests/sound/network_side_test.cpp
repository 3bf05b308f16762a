// The side of a player slot: in a network game slots 0 and 1 are British,
// 2 and 3 French, and any other value passes unchanged, as in single play.
#include <gtest/gtest.h>

#include "net/network.h"
#include "sound/side_of_network_slot.h"

namespace {

TEST(NetworkSide, SlotsGiveSidesAndOtherValuesPass) {
  struct {
    int network, value, side;
  } cases[] = {{0, 0, 0}, {0, 1, 1}, {0, 3, 3}, {0, 7, 7},     {2, 0, 0},   {2, 1, 0},
               {2, 2, 1}, {2, 3, 1}, {2, 4, 4}, {2, 255, 255}, {2, -1, -1}, {1, 200, 200}};
  const std::int32_t keep = network_mode;
  for (const auto& c : cases) {
    network_mode = c.network;
    EXPECT_EQ(side_of_network_slot(c.value), c.side) << c.network << " " << c.value;
  }
  network_mode = keep;
}

}  // namespace
