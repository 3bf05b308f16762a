#include "platform/global_memory.h"

#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <new>
#include <set>

#include "platform/faults.h"
#include "platform/no_coverage.h"
#include "platform/unread_marks.h"

namespace plat {

struct MemoryTag {
  std::unique_ptr<std::uint8_t[]> data;
  std::uint32_t size = 0;
  int lock_count = 0;
  bool unlocked_since_lock = false;
};

namespace {

std::mutex g_mem_lock;  // the sound thread may hold blocks too
// Never destroyed: blocks a program keeps to its end stay listed (and
// reachable) after the static destructors have run.
std::set<MemoryTag*>& g_blocks = *new std::set<MemoryTag*>;
int g_move_debug = -1;  // -1: not read from the environment yet

bool move_debug() {
  if (g_move_debug < 0) {
    const char* v = std::getenv("KSN_MOVE_MEMORY");
    g_move_debug = (v != nullptr && v[0] == '1') ? 1 : 0;
  }
  return g_move_debug == 1;
}

MemoryTag* global_memory_find(Hglobal h) { return g_blocks.count(h) ? h : nullptr; }

// Freed blocks wait here, unreadable, before their memory serves a new
// block of the same size: fresh memory for a level's sprite sets costs page
// faults and cache misses at every level start. A block serves again only
// after kReuseAfter bytes of later frees, so that an address kept from the
// level before is still caught; the oldest go for good beyond kSpareBytes.
struct Spare {
  std::unique_ptr<std::uint8_t[]> data;
  std::uint32_t size = 0;      // its block's size (the storage holds one byte at least)
  std::uint64_t freed_at = 0;  // g_freed_bytes once its own bytes were counted
};
constexpr std::uint64_t kReuseAfter = std::uint64_t(8) << 20;
constexpr std::uint64_t kSpareBytes = std::uint64_t(24) << 20;
constexpr std::size_t kSpareCount = 512;
// Never destroyed, as g_blocks.
std::deque<Spare>& g_spares = *new std::deque<Spare>;
std::uint64_t g_freed_bytes = 0, g_spare_bytes = 0;

std::uint32_t stored_bytes(std::uint32_t size) { return size ? size : 1; }

// The allocator's own look-ups: not paths of the game (untraced in the fuzz build).
KSN_NO_COVERAGE void retire(std::unique_ptr<std::uint8_t[]> data, std::uint32_t size) {
  if (!data) return;
  const std::uint32_t bytes = stored_bytes(size);
  mark_unread(data.get(), bytes);
  // Its own bytes are not later frees: a block of kReuseAfter or more would
  // otherwise serve the very next block of its size.
  g_freed_bytes += bytes;
  g_spares.push_back(Spare{std::move(data), size, g_freed_bytes});
  g_spare_bytes += bytes;
  while (g_spare_bytes > kSpareBytes || g_spares.size() > kSpareCount) {
    Spare& old = g_spares.front();
    mark_readable(old.data.get(), stored_bytes(old.size));
    g_spare_bytes -= stored_bytes(old.size);
    g_spares.pop_front();
  }
}

KSN_NO_COVERAGE std::unique_ptr<std::uint8_t[]> take_spare(std::uint32_t size) {
  for (auto it = g_spares.begin(); it != g_spares.end() && g_freed_bytes - it->freed_at >= kReuseAfter; ++it) {
    if (it->size != size) continue;
    std::unique_ptr<std::uint8_t[]> data = std::move(it->data);
    g_spare_bytes -= stored_bytes(size);
    g_spares.erase(it);
    mark_readable(data.get(), stored_bytes(size));
    std::memset(data.get(), 0, stored_bytes(size));
    return data;
  }
  return nullptr;
}

// Under g_mem_lock.
std::unique_ptr<std::uint8_t[]> make_zeroed(std::uint32_t size) {
  if (auto spare = take_spare(size)) return spare;
  // One byte at least so that a block of size 0 still has an address.
  std::unique_ptr<std::uint8_t[]> p(new (std::nothrow) std::uint8_t[stored_bytes(size)]());
  return p;
}

}  // namespace

Hglobal global_alloc(std::uint32_t size) {
  if (fault_hit(Fault::global_alloc)) return nullptr;
  std::lock_guard<std::mutex> lock(g_mem_lock);
  auto data = make_zeroed(size);
  if (!data) return nullptr;
  auto* m = new (std::nothrow) MemoryTag;
  if (m == nullptr) {
    retire(std::move(data), size);
    return nullptr;
  }
  m->data = std::move(data);
  m->size = size;
  g_blocks.insert(m);
  return m;
}

void* global_lock(Hglobal h) {
  std::lock_guard<std::mutex> lock(g_mem_lock);
  MemoryTag* m = global_memory_find(h);
  if (m == nullptr) return nullptr;
  if (m->lock_count == 0 && m->unlocked_since_lock && move_debug()) {
    auto moved = make_zeroed(m->size);
    if (moved) {
      std::memcpy(moved.get(), m->data.get(), m->size);
      // Spoil the old place before giving it back so stale readers see garbage.
      std::memset(m->data.get(), 0xDD, m->size);
      retire(std::move(m->data), m->size);
      m->data = std::move(moved);
    }
  }
  m->unlocked_since_lock = false;
  ++m->lock_count;
  return m->data.get();
}

int global_unlock(Hglobal h) {
  std::lock_guard<std::mutex> lock(g_mem_lock);
  MemoryTag* m = global_memory_find(h);
  if (m == nullptr) return 0;
  if (m->lock_count > 0) --m->lock_count;
  if (m->lock_count == 0) m->unlocked_since_lock = true;
  return m->lock_count;
}

int global_lock_count(Hglobal h) {
  std::lock_guard<std::mutex> lock(g_mem_lock);
  MemoryTag* m = global_memory_find(h);
  return m ? m->lock_count : 0;
}

std::uint32_t global_size(Hglobal h) {
  std::lock_guard<std::mutex> lock(g_mem_lock);
  MemoryTag* m = global_memory_find(h);
  return m ? m->size : 0;
}

bool global_resize(Hglobal h, std::uint32_t size) {
  std::lock_guard<std::mutex> lock(g_mem_lock);
  MemoryTag* m = global_memory_find(h);
  if (m == nullptr || m->lock_count > 0) return false;
  // The same size keeps the block where it is (a fresh block costs page
  // faults); the debug mode still moves it at its next lock.
  if (size == m->size) return true;
  auto data = make_zeroed(size);
  if (!data) return false;
  std::memcpy(data.get(), m->data.get(), size < m->size ? size : m->size);
  retire(std::move(m->data), m->size);
  m->data = std::move(data);
  m->size = size;
  return true;
}

bool global_free(Hglobal h) {
  std::lock_guard<std::mutex> lock(g_mem_lock);
  MemoryTag* m = global_memory_find(h);
  if (m == nullptr) return false;
  g_blocks.erase(m);
  retire(std::move(m->data), m->size);
  delete m;
  return true;
}

void set_global_move_debug(bool on) {
  std::lock_guard<std::mutex> lock(g_mem_lock);
  g_move_debug = on ? 1 : 0;
}

}  // namespace plat
