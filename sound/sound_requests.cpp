// Request chains: copies the engine keeps, their release, and the callbacks
// of kind-0x2 requests handed to the GUI thread.
#include <cstring>
#include <vector>

#include "platform/gui_calls.h"
#include "sound/sound_internal.h"

namespace {

struct pending_callback {
  sound_callback callback;
  std::int32_t slot;
};
std::vector<pending_callback> pending_callbacks;  // under sound_lock

// On the GUI thread: each callback runs outside the lock, so that it may
// play sounds and read game data as any game routine does.
void run_sound_callbacks(void*) {
  for (;;) {
    pending_callback c{};
    {
      sound_guard guard(sound_lock);
      if (pending_callbacks.empty()) return;
      c = pending_callbacks.front();
      pending_callbacks.erase(pending_callbacks.begin());
    }
    c.callback(c.slot);
  }
}

}  // namespace

void queue_sound_callback(sound_callback cb, std::int32_t slot) {
  if (cb == nullptr) return;
  sound_guard guard(sound_lock);
  pending_callbacks.push_back({cb, slot});
  plat::post_gui_call(run_sound_callbacks, nullptr);
}

void drop_sound_callbacks() {
  sound_guard guard(sound_lock);
  pending_callbacks.clear();
  plat::cancel_gui_calls(run_sound_callbacks);
}

sound_request* copy_request_chain(const sound_request* chain) {
  sound_request* head = nullptr;
  sound_request** tail = &head;
  for (const sound_request* r = chain; r != nullptr; r = r->next) {
    auto* copy = new sound_request(*r);
    copy->file.back() = 0;  // a caller's name is always terminated in the copy
    copy->next = nullptr;
    *tail = copy;
    tail = &copy->next;
  }
  return head;
}

void free_request_chain(sound_request* chain) {
  while (chain != nullptr) {
    sound_request* next = chain->next;
    delete chain;
    chain = next;
  }
}

int set_request_file(sound_request* request, const char* file) {
  if (request == nullptr) return 0;
  request->file.fill(0);
  if (file == nullptr) return 1;
  const std::size_t n = std::strlen(file);
  if (n >= SOUND_NAME_SIZE) return 0;
  std::memcpy(request->file.data(), file, n);
  return 1;
}
