#include "platform/global_memory.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <set>

#include "platform/faults.h"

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

std::unique_ptr<std::uint8_t[]> make_zeroed(std::uint32_t size) {
  // One byte at least so that a block of size 0 still has an address.
  std::unique_ptr<std::uint8_t[]> p(new (std::nothrow) std::uint8_t[size ? size : 1]());
  return p;
}

}  // namespace

Hglobal global_alloc(std::uint32_t size) {
  if (fault_hit(Fault::global_alloc)) return nullptr;
  auto data = make_zeroed(size);
  if (!data) return nullptr;
  auto* m = new (std::nothrow) MemoryTag;
  if (m == nullptr) return nullptr;
  m->data = std::move(data);
  m->size = size;
  std::lock_guard<std::mutex> lock(g_mem_lock);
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
  m->data = std::move(data);
  m->size = size;
  return true;
}

bool global_free(Hglobal h) {
  std::lock_guard<std::mutex> lock(g_mem_lock);
  MemoryTag* m = global_memory_find(h);
  if (m == nullptr) return false;
  g_blocks.erase(m);
  delete m;
  return true;
}

void set_global_move_debug(bool on) {
  std::lock_guard<std::mutex> lock(g_mem_lock);
  g_move_debug = on ? 1 : 0;
}

}  // namespace plat
