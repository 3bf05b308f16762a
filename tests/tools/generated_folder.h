// A generated game folder that the cases of a suite share: the generator
// runs once for the suite.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "startup_fixture.h"

class GeneratedFolderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TempFolder;
    generated_ = generate_game_folder(folder_->path());
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(generated_); }
  // A file of the folder, empty when it is missing.
  static std::vector<std::uint8_t> read(const std::string& relative) { return folder_->read(relative); }
  // A file's full name in the folder.
  static std::string path_of(const std::string& relative) { return folder_->path() + "/" + relative; }

 private:
  inline static TempFolder* folder_ = nullptr;
  inline static bool generated_ = false;
};
