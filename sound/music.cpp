#include "sound/music.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <random>

#include "frontend/campaign_state.h"
#include "frontend/intro.h"
#include "frontend/title_screen.h"
#include "net/machine_table.h"
#include "net/network.h"
#include "platform/window.h"
#include "sound/sound_engine.h"
#include "sound/sound_request_log.h"
#include "ui/game_screen.h"
#include "world/level_state.h"
#include "world/settings.h"
#include "world/unit_table.h"

std::uint8_t music_restart = 0;
std::uint8_t music_side = 0;
char music_letter = 0;
std::int32_t music_number = 0;
std::uint8_t music_own_start = 0, music_enemy_start = 0;

namespace {

constexpr std::uint8_t BRIEFING_SCREEN = 12, SHOP_SCREEN = 15, RESULT_SCREEN = 11;
constexpr std::uint8_t SIDE_OWN = 0, SIDE_ENEMY = 1, SIDE_ALLIED = 3;
constexpr int MUSIC_UNIT_SLOTS = 100;

// The music's own chances: the choice of a piece follows the sound's
// timing, so it does not draw on the game's random numbers.
int music_random(int n) {
  static std::minstd_rand generator(plat::tick_count() | 1u);
  return n > 0 ? int(generator() % std::uint32_t(n)) : 0;
}

// A random present unit of the music side's kind (the own and allied units,
// or the enemy's), -1 when there is none.
int pick_unit(bool own) {
  std::array<int, MUSIC_UNIT_SLOTS> candidates{};
  int n = 0;
  for (int slot = 0; slot < MUSIC_UNIT_SLOTS; ++slot) {
    const unit_record& u = unit_table[std::size_t(slot)];
    if (u.status != 0) continue;
    if (own ? (u.side == SIDE_OWN || u.side == SIDE_ALLIED) : u.side == SIDE_ENEMY)
      candidates[std::size_t(n++)] = slot;
  }
  return n == 0 ? -1 : candidates[std::size_t(music_random(n))];
}

// The letter of a unit of the music side; a side without units takes the
// other side's, and with none at all the hero's (slot 0).
char pick_letter() {
  const bool own = music_side == local_side();
  int slot = pick_unit(own);
  if (slot < 0) slot = pick_unit(!own);
  if (slot < 0) slot = 0;
  return music_letter_of_type(unit_table[std::size_t(slot)].sprite_code);
}

// The shop's piece: in a network game by the own machine's player slot,
// else (and for a slot that is none of the four) by the own side.
const char* shop_piece() {
  int slot = -1;
  if (network_mode != 0 && own_machine_index >= 0 && own_machine_index <= 3)
    slot = machine_table[std::size_t(own_machine_index)].slot;
  if (slot >= 0 && slot <= 3) return slot <= 1 ? ".\\music\\B3.wav" : ".\\music\\F3.wav";
  return local_side() == 0 ? ".\\music\\B3.wav" : ".\\music\\F3.wav";
}

}  // namespace

char music_letter_of_type(int type) {
  // Types 0 to 52; a type outside them (a save's or a peer's) has no piece.
  static constexpr char letters[] = "BBFFRIIEEIEEIERBFFF-----BFBBFRR--F-----BBFFFFFEEEEERR";
  static_assert(sizeof letters == 54);
  if (type < 0 || type > 52) return 0;
  const char c = letters[type];
  return c == '-' ? 0 : c;
}

void take_music_start_counts() {
  music_own_start = std::max(level_counter_5, level_counter_7);
  music_enemy_start = std::max(level_counter_4, level_counter_6);
}

int music_intensity() {
  const bool own = music_side == local_side();
  const int start = own ? std::max(level_counter_5, music_own_start) : std::max(level_counter_4, music_enemy_start);
  const int alive = own ? level_counter_7 : level_counter_6;
  if (start * 3 / 4 <= alive) return 3;
  if (start * 2 / 4 <= alive) return 2;
  return 1;
}

std::int32_t volume_of_level(int level) {
  static constexpr std::array<std::int32_t, 10> volumes{-10000, -3000, -2200, -1900, -1500,
                                                        -1000,  -600,  -400,  -200,  0};
  if (level < 0) level = 0;
  if (level > 9) return 0;
  return volumes[std::size_t(level)];
}

void apply_volume_setting(int level, std::int32_t which) {
  const std::int32_t v = volume_of_level(level);
  if (which == EFFECTS_GROUP) {
    for (std::int32_t g : {EFFECTS_GROUP, MUSKET_GROUP, CANNON_GROUP, EXPLOSION_GROUP}) {
      set_group_volume(g, v);
      fade_key_volume(g, v, 0, nullptr);
    }
  } else if (which == SPEECH_GROUP) {
    for (std::int32_t g : {SPEECH_GROUP, SQUAD_GROUP}) {
      set_group_volume(g, v);
      fade_key_volume(g, v, 0, nullptr);
    }
  } else if (which == MUSIC_KEY) {
    set_group_volume(MUSIC_KEY, v);
    fade_group_volume(MUSIC_KEY, v, 0, nullptr);
  }
}

void play_music_file(const char* file) {
  if (music_enabled == 0) return;
  play_logged_sound(file, MUSIC_KEY, MUSIC_KEY, PLAY_LOOP | PLAY_STREAMED | PLAY_CROSS_FADE);
}

void play_level_music(int mode) {
  if (music_enabled == 0) return;
  sound_callback follow = next_level_music;
  if (base_mode != 0) {
    music_letter = "BFRIE"[music_random(5)];
    music_number = 1 + music_random(3);
  } else {
    switch (mode) {
      case 0:
        music_number = 2;
        music_letter = pick_letter();
        break;
      case 1:
        music_letter = music_letter_of_type(unit_table[0].sprite_code);
        music_number = mission_result == 1 ? 1 : 3;
        follow = repeat_result_music;
        break;
      case 3:
        music_letter = pick_letter();
        music_side = music_side == 0 ? 1 : 0;
        music_number = music_intensity();
        break;
      case 4: follow = repeat_result_music; break;
      default: return;
    }
  }
  // A unit type without a letter leaves the music silent until a screen
  // asks for music again.
  if (music_letter == 0) return;
  char file[32];
  std::snprintf(file, sizeof file, ".\\music\\%c%d.wav", music_letter, int(music_number));
  sound_request call;
  call.kind = REQUEST_CALL;
  call.callback = follow;
  const sound_tag tags[] = {{TAG_CHAIN_COPY, 0, &call}};
  play_logged_sound(file, MUSIC_KEY, MUSIC_KEY, PLAY_TAGS | PLAY_CROSS_FADE | PLAY_STREAMED, tags);
}

std::int32_t next_level_music(std::int32_t) {
  play_level_music(3);
  return 1;
}

std::int32_t repeat_result_music(std::int32_t) {
  play_level_music(4);
  return 1;
}

void play_mode_music() {
  if (music_enabled == 0 || sound_available() == 0) return;
  switch (screen_mode) {
    case TITLE_SCREEN:
      // Returning to the title while the overture plays does not restart it.
      if (sound_group_playing(MUSIC_KEY) == 0) play_music_file(".\\music\\overture.wav");
      break;
    case BRIEFING_SCREEN:
    case MOVIE_SCREEN:
      music_side = local_side();
      play_music_file(".\\music\\intro.wav");
      break;
    case SHOP_SCREEN: play_music_file(shop_piece()); break;
    case GAME_SCREEN: play_level_music(0); break;
    case RESULT_SCREEN: play_level_music(1); break;
    default: break;
  }
}
