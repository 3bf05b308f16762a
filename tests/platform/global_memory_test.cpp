#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "app/memory_blocks.h"
#include "box_recorder.h"
#include "platform/faults.h"
#include "platform/global_memory.h"
#include "platform/unread_marks.h"

namespace {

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
  EXPECT_EQ(plat::global_unlock(h), 1);
  EXPECT_EQ(plat::global_unlock(h), 0);
  EXPECT_EQ(plat::global_unlock(h), 0);  // never below zero
  EXPECT_FALSE(plat::global_resize(nullptr, 4));
  EXPECT_TRUE(plat::global_resize(h, 400));
  EXPECT_EQ(plat::global_size(h), 400u);
  EXPECT_TRUE(plat::global_free(h));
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
  char* before = text_buffer;
  lock_memory_blocks();  // locked twice: one unlock pass still frees it
  unlock_memory_blocks();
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
  plat::fault_set(plat::Fault::global_alloc, 3, 1);  // the fourth block
  EXPECT_EQ(alloc_memory_blocks(), 0);
  ASSERT_EQ(BoxRecorder::shown().size(), 1u);
  EXPECT_EQ(BoxRecorder::shown()[0].caption, "GMA Err");
  EXPECT_EQ(BoxRecorder::shown()[0].text, "3");
  EXPECT_EQ(red16_glyphs, nullptr);
  EXPECT_NE(calig_glyphs, nullptr);  // the others were still allocated
  free_memory_blocks();
}

// Frees enough other blocks that what was freed before may serve again.
void churn() {
  for (int i = 0; i < 10; ++i) {
    plat::Hglobal h = plat::global_alloc(1u << 20);
    ASSERT_NE(h, nullptr);
    plat::global_free(h);
  }
}

// A freed block's memory may serve a later block of its size: that block
// still starts zero-filled, and the memory of the block just freed is not
// handed out at once (an address kept past a free must not reach the next
// block of the same kind).
TEST_F(GlobalMemory, ReusedMemoryStartsZeroedAndNeverComesStraightBack) {
  for (std::uint32_t size : {0u, 1u, 60625u, 8u << 20}) {
    SCOPED_TRACE(size);
    plat::Hglobal first = plat::global_alloc(size);
    auto* old = static_cast<std::uint8_t*>(plat::global_lock(first));
    ASSERT_NE(old, nullptr);
    if (size > 0) std::memset(old, 0xA5, size);
    plat::global_unlock(first);
    plat::global_free(first);
    plat::Hglobal next = plat::global_alloc(size);
    EXPECT_NE(plat::global_lock(next), old);
    plat::global_free(next);
    churn();
    plat::Hglobal later = plat::global_alloc(size);
    auto* p = static_cast<std::uint8_t*>(plat::global_lock(later));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::count(p, p + size, 0), std::ptrdiff_t(size));
    plat::global_free(later);
  }
  // A resize to another size takes fresh or spare memory and keeps what fits.
  plat::Hglobal h = plat::global_alloc(60625);
  std::memset(plat::global_lock(h), 7, 60625);
  plat::global_unlock(h);
  churn();
  ASSERT_TRUE(plat::global_resize(h, 1u << 20));
  auto* p = static_cast<std::uint8_t*>(plat::global_lock(h));
  EXPECT_EQ(std::count(p, p + 60625, 7), 60625);
  EXPECT_EQ(std::count(p + 60625, p + (1u << 20), 0), (1 << 20) - 60625);
  plat::global_free(h);
}

#ifdef KSN_MARKS_UNREAD
// Under the address sanitizer a read through the address of a freed block
// is caught while its memory waits to serve again.
TEST_F(GlobalMemory, ReadingAFreedBlockIsCaught) {
  plat::Hglobal h = plat::global_alloc(4000);
  auto* p = static_cast<volatile std::uint8_t*>(plat::global_lock(h));
  plat::global_free(h);
  EXPECT_DEATH((void)p[100], "use-after-poison");
}
#endif

}  // namespace
