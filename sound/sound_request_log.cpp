/*
 * Passes play and delayed-start requests on to the engine and keeps the latest 64 with the
 * engine's answer, dropping the oldest when full.
 */
#include "sound/sound_request_log.h"

#include <cstring>

namespace {

constexpr std::size_t request_log_size = 64;

std::vector<logged_sound_request>& request_log() {
  static std::vector<logged_sound_request> log;
  return log;
}

}  // namespace

void log_sound_request(logged_sound_request entry) {
  std::vector<logged_sound_request>& log = request_log();
  if (log.size() >= request_log_size) log.erase(log.begin());
  log.push_back(std::move(entry));
}

const std::vector<logged_sound_request>& sound_request_log() { return request_log(); }
void clear_sound_request_log() { request_log().clear(); }

int play_logged_sound(const char* file, std::int32_t key, std::int32_t group_key, std::uint32_t flags,
                      std::span<const sound_tag> tags) {
  const int result = play_sound(file, key, group_key, flags, tags);
  // Logged after the call so that the result is known; a null name is noted as empty, since a
  // string can't be built from null.
  log_sound_request({file != nullptr ? file : "", key, group_key, flags, 0, result});
  return result;
}

int start_logged_delayed_request(std::int32_t group_key, std::int32_t ms, const sound_request* chain) {
  const int result = start_delayed_request(group_key, ms, chain);
  if (chain == nullptr) return result;
  // The length is bounded by the array, as the name may lack a terminator. Only the chain's first
  // request is noted.
  const std::string file(chain->file.data(), strnlen(chain->file.data(), chain->file.size()));
  log_sound_request({file, chain->key, group_key, chain->flags, ms, result});
  return result;
}
