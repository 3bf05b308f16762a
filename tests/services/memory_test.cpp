/*
 * Exercises movable memory blocks reached through handles, then the program's own set of blocks
 * built on them. An address from global_lock holds only while the block stays locked; after the
 * last unlock the block may move, and the next lock gives the address to use. The debug mode
 * forces that move, so an address kept too long shows up.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "app/memory_blocks.h"
#include "box_recorder.h"
#include "platform/faults.h"
#include "platform/global_memory.h"

namespace {

// The move mode and the injected faults outlive a test, so both are reset after each one, even
// when an ASSERT ended it early.
class GlobalMemory : public ::testing::Test {
 protected:
  void TearDown() override {
    plat::set_global_move_debug(false);
    plat::fault_clear_all();
  }
};

TEST_F(GlobalMemory, LockCountsAndZeroFill) {
  plat::Hglobal h = plat::global_alloc(300);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(plat::global_size(h), 300u);
  auto* p = static_cast<std::uint8_t*>(plat::global_lock(h));
  ASSERT_NE(p, nullptr);
  for (int i = 0; i < 300; ++i) ASSERT_EQ(p[i], 0) << i;
  EXPECT_EQ(plat::global_lock(h), p);
  EXPECT_EQ(plat::global_lock_count(h), 2);
  // Unlocking returns the locks still held: 2 becomes 1, then 0.
  EXPECT_EQ(plat::global_unlock(h), 1);
  EXPECT_EQ(plat::global_unlock(h), 0);
  EXPECT_EQ(plat::global_unlock(h), 0);  // never below zero
  EXPECT_FALSE(plat::global_resize(nullptr, 4));
  EXPECT_TRUE(plat::global_resize(h, 400));
  EXPECT_EQ(plat::global_size(h), 400u);
  EXPECT_TRUE(plat::global_free(h));
  // A freed handle is still recognised as dead: freeing again fails, locking gives null and its
  // size reads 0.
  EXPECT_FALSE(plat::global_free(h));
  EXPECT_EQ(plat::global_lock(h), nullptr);
  EXPECT_EQ(plat::global_size(h), 0u);
}

TEST_F(GlobalMemory, DebugModeMovesOnFirstLockAfterUnlock) {
  plat::set_global_move_debug(true);
  plat::Hglobal h = plat::global_alloc(64);
  ASSERT_NE(h, nullptr);
  auto* first = static_cast<char*>(plat::global_lock(h));
  std::strcpy(first, "contents");
  EXPECT_EQ(plat::global_lock(h), first);  // still locked: stays
  // Two locks were taken, so the block is free to move only after the second unlock.
  plat::global_unlock(h);
  plat::global_unlock(h);
  auto* second = static_cast<char*>(plat::global_lock(h));
  EXPECT_NE(second, first);
  EXPECT_STREQ(second, "contents");
  EXPECT_FALSE(plat::global_resize(h, 10));  // locked blocks keep their size
  plat::global_free(h);
}

TEST_F(GlobalMemory, ProgramBlocksArePublishedAtEveryLock) {
  plat::set_global_move_debug(true);
  BoxRecorder boxes;
  ASSERT_EQ(alloc_memory_blocks(), 1);
  ASSERT_NE(text_buffer, nullptr);
  ASSERT_NE(calig_glyphs, nullptr);
  EXPECT_EQ(plat::global_size(global_memory_blocks[4]), 158100u);
  EXPECT_EQ(plat::global_lock_count(global_memory_blocks[0]), 1);
  std::strcpy(text_buffer, "texte");
  // Kept only for comparing addresses; the text must be read through text_buffer, which each
  // locking pass sets anew.
  char* before = text_buffer;
  lock_memory_blocks();  // locked twice: one unlock pass still frees it
  unlock_memory_blocks();
  // Allocation left the block locked once and the extra pass changes nothing here: a single
  // unlocking pass must reach 0, or the block could not move below.
  EXPECT_EQ(plat::global_lock_count(global_memory_blocks[0]), 0);
  lock_memory_blocks();
  EXPECT_NE(text_buffer, before);
  EXPECT_STREQ(text_buffer, "texte");
  free_memory_blocks();
  EXPECT_EQ(text_buffer, nullptr);
  EXPECT_EQ(global_memory_blocks[0], nullptr);
  EXPECT_TRUE(BoxRecorder::shown().empty());
}

TEST_F(GlobalMemory, FailedAllocationIsReportedAndEndsStartUp) {
  BoxRecorder boxes;
  // Three allocations pass and the next one fails, which is index 3, the number the box shows.
  plat::fault_set(plat::Fault::global_alloc, 3, 1);  // the fourth block
  EXPECT_EQ(alloc_memory_blocks(), 0);
  ASSERT_EQ(BoxRecorder::shown().size(), 1u);
  EXPECT_EQ(BoxRecorder::shown()[0].caption, "GMA Err");
  EXPECT_EQ(BoxRecorder::shown()[0].text, "3");
  EXPECT_EQ(red16_glyphs, nullptr);
  EXPECT_NE(calig_glyphs, nullptr);  // the others were still allocated
  // Freeing is also called on a set with one block absent, since allocation keeps the others after
  // a failure.
  free_memory_blocks();
}

}  // namespace
