// Fades of volume and pan, delayed starts, and the 50 ms timer that carries
// them: it runs while there is something to do and stops at its first idle
// tick. What follows a fade or a delay is a request chain.
#include "platform/window.h"
#include "sound/sound_internal.h"

namespace {

constexpr unsigned FADE_TICK_MS = 50;

// Replaces the fade that ran here: its old follow-up is freed without being started, and the new
// chain is copied, so the caller keeps its own. Both callers pass at least 50 ms, so there is at
// least one tick; 500 ms gives 10 ticks, 120 ms gives 2.
void start_fade(sound_fade& fade, std::int32_t target, std::int32_t ms, const sound_request* follow_up) {
  free_request_chain(fade.follow_up);
  fade.target = target;
  fade.ticks = ms / std::int32_t(FADE_TICK_MS);
  fade.done = 0;
  fade.active = 1;
  fade.follow_up = copy_request_chain(follow_up);
  ensure_fade_timer();
}

// One tick of a fade: 1 while it moves, and the value to apply in *value.
// At its end the follow-up is handed back through *follow_up.
void step_fade(sound_fade& fade, std::int32_t* value, sound_request** follow_up) {
  const std::int32_t remaining = fade.ticks - fade.done;
  // The step is worked out anew from the present value, so rounding evens out over later ticks:
  // from 0 to -1000 with 10 ticks left it is 100, then 900 / 9, and so on. A distance smaller than
  // the ticks left, such as 5 with 10 to go, gives 0 and the fade jumps to its target.
  const std::int32_t step = remaining > 0 ? (*value - fade.target) / remaining : 0;
  if (step != 0) {
    ++fade.done;
    if (fade.done < fade.ticks) {
      *value -= step;
      return;
    }
  }
  *value = fade.target;
  fade.active = 0;
  *follow_up = fade.follow_up;
  // The chain now belongs to the caller; left here, it would be dropped with the voice when a stop
  // clears the record.
  fade.follow_up = nullptr;
}

// Each matching voice gets its own copy of the follow-up, so two matching voices start it twice. A
// relative target adds to the volume of the moment: -300 with a change of 200 fades to -100, and a
// sum above 0 is capped in fade_voice_volume.
template <typename Match>
void fade_matching_volume(Match match, std::int32_t ms, const sound_request* follow_up, std::int32_t target,
                          bool relative) {
  sound_guard guard(sound_lock);
  for (int i = 1; i < SOUND_VOICE_SLOTS; ++i) {
    const sound_voice& v = sound_voices[std::size_t(i)];
    if (v.buffer == 0 || !match(v)) continue;
    fade_voice_volume(i, relative ? v.volume + target : target, ms, follow_up);
  }
}

template <typename Match>
void fade_matching_pan(Match match, std::int32_t target, std::int32_t ms, const sound_request* follow_up) {
  sound_guard guard(sound_lock);
  for (int i = 1; i < SOUND_VOICE_SLOTS; ++i) {
    const sound_voice& v = sound_voices[std::size_t(i)];
    if (v.buffer != 0 && match(v)) fade_voice_pan(i, target, ms, follow_up);
  }
}

}  // namespace

unsigned fade_timer_handle = 0;

void ensure_fade_timer() {
  sound_guard guard(sound_lock);
  if (fade_timer_handle != 0 || sound_shutting_down != 0) return;
  // The lock is held until the handle is stored, so the first tick, which takes the same lock,
  // finds its own id here.
  fade_timer_handle = plat::start_periodic_timer(FADE_TICK_MS, sound_fade_timer, nullptr);
}

// A time under one tick sets the value at once and drops the follow-up.
void fade_voice_volume(int slot, std::int32_t target, std::int32_t ms, const sound_request* follow_up) {
  sound_guard guard(sound_lock);
  if (target > 0) target = 0;
  if (voice_in_use(slot) == 0) return;
  if (ms < std::int32_t(FADE_TICK_MS)) {
    set_voice_volume(slot, target);
    return;
  }
  start_fade(sound_voices[std::size_t(slot)].volume_fade, target, ms, follow_up);
}

void fade_voice_pan(int slot, std::int32_t target, std::int32_t ms, const sound_request* follow_up) {
  sound_guard guard(sound_lock);
  if (sound_device_ready == 0 || voice_in_use(slot) == 0) return;
  target = clamp_pan(target);
  if (ms < std::int32_t(FADE_TICK_MS)) {
    set_voice_pan(slot, target);
    return;
  }
  start_fade(sound_voices[std::size_t(slot)].pan_fade, target, ms, follow_up);
}

void fade_key_volume(std::int32_t key, std::int32_t target, std::int32_t ms, const sound_request* follow_up) {
  fade_matching_volume([key](const sound_voice& v) { return v.key == key; }, ms, follow_up, target, false);
}

void fade_group_volume(std::int32_t group_key, std::int32_t target, std::int32_t ms, const sound_request* follow_up) {
  fade_matching_volume([group_key](const sound_voice& v) { return v.group_key == group_key; }, ms, follow_up, target,
                       false);
}

void fade_key_volume_by(std::int32_t key, std::int32_t change, std::int32_t ms, const sound_request* follow_up) {
  fade_matching_volume([key](const sound_voice& v) { return v.key == key; }, ms, follow_up, change, true);
}

void fade_key_pan(std::int32_t key, std::int32_t target, std::int32_t ms, const sound_request* follow_up) {
  fade_matching_pan([key](const sound_voice& v) { return v.key == key; }, target, ms, follow_up);
}

void fade_group_pan(std::int32_t group_key, std::int32_t target, std::int32_t ms, const sound_request* follow_up) {
  fade_matching_pan([group_key](const sound_voice& v) { return v.group_key == group_key; }, target, ms, follow_up);
}

int start_delayed_request(std::int32_t group_key, std::int32_t ms, const sound_request* chain) {
  sound_guard guard(sound_lock);
  if (sound_device_ready == 0) return 0;
  const int slot = lowest_free_voice();
  if (slot == 0) return 0;
  sound_voice& v = sound_voices[std::size_t(slot)];
  clear_voice(v);
  v.state = VOICE_DELAYED;
  v.group_key = group_key;
  v.delay.active = 1;
  v.delay.done = 0;
  // A negative time counts as 0. Under 50 ms this gives 0 ticks, and the start happens on the
  // first timer tick that sees it.
  v.delay.ticks = (ms < 0 ? 0 : ms) / std::int32_t(FADE_TICK_MS);
  v.delay.chain = copy_request_chain(chain);
  ensure_fade_timer();
  return 1;
}

int play_sound_delayed(const char* file, std::int32_t key, std::int32_t group_key, std::int32_t, std::int32_t ms) {
  sound_request r{};
  if (set_request_file(&r, file) == 0) return 0;
  r.key = key;
  r.group_key = group_key;
  r.kind = REQUEST_PLAY;
  return start_delayed_request(group_key, ms, &r);
}

// Takes over the whole chain. A play request is cut off from the rest, which goes to the new voice
// as its chain; play_sound frees that rest if no voice takes it. The request itself is freed only
// after the call, which reads the file name from it.
void start_sound_request(sound_request* request) {
  if (request == nullptr) return;
  sound_guard guard(sound_lock);
  if ((request->kind & REQUEST_PLAY) != 0) {
    sound_request* rest = request->next;
    request->next = nullptr;
    const sound_tag tags[] = {{TAG_CHAIN_TAKE, 0, rest}, {TAG_END, 0, nullptr}};
    play_sound(request->file.data(), request->key, request->group_key, request->flags | PLAY_TAGS, tags);
    free_request_chain(request);
    return;
  }
  if ((request->kind & REQUEST_CALL) != 0) queue_sound_callback(request->callback, 0);
  free_request_chain(request);
}

void sound_fade_timer(unsigned id, void*) {
  sound_guard guard(sound_lock);
  bool busy = false;
  for (int slot = 1; slot < SOUND_VOICE_SLOTS; ++slot) {
    sound_voice& v = sound_voices[std::size_t(slot)];
    sound_request* follow_up = nullptr;
    // One job per voice and tick, volume first: a pan fade stands still until the volume fade of
    // the same voice has ended.
    if (v.buffer != 0 && v.volume_fade.active != 0) {
      busy = true;
      std::int32_t volume = v.volume;
      step_fade(v.volume_fade, &volume, &follow_up);
      // The value first: a stop frees this voice before its follow-up starts,
      // so that a follow-up of the same key starts afresh.
      set_voice_volume(slot, volume);
    } else if (v.buffer != 0 && v.pan_fade.active != 0) {
      busy = true;
      std::int32_t pan = v.pan;
      step_fade(v.pan_fade, &pan, &follow_up);
      set_voice_pan(slot, pan);
    } else if (v.state == VOICE_DELAYED && v.delay.active != 0) {
      busy = true;
      if (++v.delay.done >= v.delay.ticks) {
        // The chain is taken out before the record is cleared, which would drop it. Clearing
        // before the follow-up starts also lets that start use this very slot.
        follow_up = v.delay.chain;
        v.delay.chain = nullptr;
        clear_voice(v);
      }
    }
    start_sound_request(follow_up);
  }
  // A follow-up comes only from a slot that set busy, so a fade it starts in a slot already passed
  // keeps its timer.
  if (!busy) {
    if (fade_timer_handle == id) fade_timer_handle = 0;
    plat::stop_periodic_timer(id);
  }
}
