/*
 * An armed fault counts its own calls: with skip 2 and times 2, six calls give two passes, two
 * failures and two passes.
 */
#include <gtest/gtest.h>

#include "platform/faults.h"

TEST(Faults, FailsAfterSkipForGivenTimes) {
  plat::fault_clear_all();
  plat::fault_set(plat::Fault::create_window, 2, 2);
  std::vector<bool> hits;
  for (int i = 0; i < 6; ++i) hits.push_back(plat::fault_hit(plat::Fault::create_window));
  EXPECT_EQ(hits, (std::vector<bool>{false, false, true, true, false, false}));
  // A count of -1 does not run out, so clearing is what ends it.
  plat::fault_set(plat::Fault::file_read, 0, -1);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(plat::fault_hit(plat::Fault::file_read));
  plat::fault_clear_all();
  EXPECT_FALSE(plat::fault_hit(plat::Fault::file_read));
}
