#include "sound/squad_chatter.h"

#include <cstdio>
#include <vector>

#include "sound/cave_echo.h"
#include "sound/sound_request_log.h"
#include "sound/voice_numbers.h"
#include "world/settings.h"
#include "world/unit_table.h"

std::array<chatter_entry, chatter_characters> chatter_state{};

namespace {

constexpr std::uint8_t chatter_side_own = 0, chatter_side_enemy = 1, chatter_side_allied = 3;

std::int32_t chatter_voice(int character) { return unit_voice_numbers[std::size_t(character)]; }

// ".\waves\<voice><suffix>.wav", or the plural form "<suffix>n" for several
// participants; false when the name does not fit.
bool chatter_file(char (&out)[SOUND_NAME_SIZE], int character, const char* suffix) {
  const bool plural = chatter_state[std::size_t(character)].participants > 1;
  const int n = std::snprintf(out, sizeof out, plural ? ".\\waves\\%d%sn.wav" : ".\\waves\\%d%s.wav",
                              int(chatter_voice(character)), suffix != nullptr ? suffix : "");
  return n > 0 && n < int(sizeof out);
}

void clear_heard_flags() {
  for (chatter_entry& e : chatter_state) e.heard = 0;
}

void add_participant(const unit_record& u) {
  chatter_entry& e = chatter_state[u.roster_id];
  if (u.side == chatter_side_own) e.participants = 1;
  else if (u.side == chatter_side_allied && e.participants < 255) ++e.participants;
}

// The first character index that takes part, has a voice and has not been
// heard in this round; a new round when all have. -1 for none.
int next_chatter_character() {
  for (int round = 0; round < 2; ++round) {
    bool skipped = false;
    for (int c = 0; c < chatter_characters; ++c) {
      const chatter_entry& e = chatter_state[std::size_t(c)];
      if (e.participants == 0 || chatter_voice(c) == 0) continue;
      if (e.heard == 0) return c;
      skipped = true;
    }
    if (!skipped) return -1;
    clear_heard_flags();
  }
  return -1;
}

}  // namespace

void clear_chatter_state() {
  for (chatter_entry& e : chatter_state) e.participants = 0;
}

void mark_chatter_participant(int unit) {
  if (unit < 0 || unit >= unit_slots) return;
  const unit_record& u = unit_table[std::size_t(unit)];
  if (u.roster_id < chatter_characters) add_participant(u);
}

void play_voice_chain(const char* suffix) {
  if (speech_enabled == 0) return;
  std::vector<sound_request> requests;
  for (int c = 0; c < chatter_characters; ++c) {
    if (chatter_state[std::size_t(c)].participants == 0 || chatter_voice(c) == 0) continue;
    char file[SOUND_NAME_SIZE];
    if (!chatter_file(file, c, suffix)) continue;
    sound_request r{};
    set_request_file(&r, file);
    r.key = chatter_voice(c);
    r.group_key = SPEECH_GROUP;
    r.kind = REQUEST_PLAY | REQUEST_SKIP_PLAYING;
    requests.push_back(r);
  }
  if (requests.empty()) return;
  for (std::size_t i = 0; i + 1 < requests.size(); ++i) requests[i].next = &requests[i + 1];
  // The lines after the first follow it in its voice; one in that voice
  // itself is skipped.
  const sound_tag tags[] = {{TAG_CHAIN_COPY, 0, requests[0].next}, {TAG_END, 0, nullptr}};
  play_logged_sound(requests[0].file.data(), requests[0].key, SPEECH_GROUP, PLAY_TAGS | PLAY_STREAMED, tags);
  echo_requests_in_cave(requests.data());
}

void play_squad_chatter() {
  if (speech_enabled != 1) return;
  const int c = next_chatter_character();
  if (c < 0) return;
  chatter_entry& e = chatter_state[std::size_t(c)];
  static constexpr const char* chatter_lines[] = {"b", "c", "d"};
  const std::uint8_t line = e.next_line < 3 ? e.next_line : 0;
  e.next_line = std::uint8_t(line == 2 ? 0 : line + 1);
  char file[SOUND_NAME_SIZE];
  if (!chatter_file(file, c, chatter_lines[line])) return;
  e.heard = 1;
  const std::int32_t voice = chatter_voice(c);
  if (play_logged_sound(file, voice, SQUAD_GROUP, PLAY_UNLESS_KEY_KEPT | PLAY_TAGS | PLAY_STREAMED) == 0)
    e.next_line = line;  // the line is said next time
  echo_wave_in_cave(file, voice, SQUAD_GROUP);
}

void play_squad_line(const char* suffix) {
  if (speech_enabled == 0) return;
  clear_chatter_state();
  const int people = people_count < 0 ? 0 : people_count > unit_slots ? unit_slots : people_count;
  for (int round = 0; round < 2; ++round) {
    bool skipped = false;
    for (int s = 0; s < people; ++s) {
      const unit_record& u = unit_table[std::size_t(s)];
      if (u.status != 0 || u.side == chatter_side_enemy || u.roster_id >= chatter_characters || u.selected == 0)
        continue;
      chatter_entry& e = chatter_state[u.roster_id];
      if (e.heard != 0) {
        skipped = true;
        continue;
      }
      e.participants = std::uint8_t(e.participants + 1);
      e.heard = 1;
      play_voice_chain(suffix);
      return;
    }
    if (!skipped) return;
    clear_heard_flags();
  }
}
