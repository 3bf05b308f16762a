// The play requests of the speech and effect routines, as they hand them to
// the engine: what the game asked to hear, also without a sound device.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "sound/sound_engine.h"

struct logged_sound_request {
  std::string file;
  std::int32_t key = 0;
  std::int32_t group_key = 0;
  std::uint32_t flags = 0;
  std::int32_t delay_ms = 0;  // a delayed start (the cave echo), 0 for a play
  int result = 0;             // what the engine answered
};

// The last 64 requests, oldest first.
const std::vector<logged_sound_request>& sound_request_log();
void clear_sound_request_log();
void log_sound_request(logged_sound_request entry);

// play_sound and start_delayed_request, noting the request.
int play_logged_sound(const char* file, std::int32_t key, std::int32_t group_key, std::uint32_t flags,
                      std::span<const sound_tag> tags = {});
int start_logged_delayed_request(std::int32_t group_key, std::int32_t ms, const sound_request* chain);
