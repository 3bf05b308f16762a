// The build folder whose programs the tests start. Test sources name it
// KSN_TEST_BIN_DIR; the path itself lives in test_main.cpp alone, so that
// the other test files compile alike in every clone.
#pragma once

const char* ksn_test_bin_dir();
