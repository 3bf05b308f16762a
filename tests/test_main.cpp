// Entry of every test program: tests run on the headless backend and find
// the built programs through KSN_TEST_BIN unless the caller set them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "test_bin_dir.h"

const char* ksn_test_bin_dir() { return KSN_TEST_BIN_DIR; }

int main(int argc, char** argv) {
  setenv("KSN_BACKEND", "headless", 0);
  setenv("KSN_TEST_BIN", KSN_TEST_BIN_DIR, 0);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
