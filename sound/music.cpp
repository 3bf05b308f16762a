#include "sound/music.h"

#include <array>

#include "sound/sound_engine.h"
#include "ui/game_screen.h"
#include "world/settings.h"

std::uint8_t music_restart = 0;

namespace {
constexpr std::uint8_t TITLE_SCREEN = 8;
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
  play_sound(file, MUSIC_KEY, MUSIC_KEY, PLAY_LOOP | PLAY_STREAMED | PLAY_CROSS_FADE);
}

void play_mode_music() {
  if (music_enabled == 0 || sound_available() == 0) return;
  // Returning to the title while the overture plays does not restart it.
  if (screen_mode == TITLE_SCREEN && sound_group_playing(MUSIC_KEY) == 0) play_music_file(".\\music\\overture.wav");
}
