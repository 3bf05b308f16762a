#include "frontend/intro.h"

#include "app/call_log.h"
#include "frontend/title_screen.h"
#include "sound/movies.h"
#include "sound/sound_engine.h"

// No movie player exists: the intro plays nothing and leaves no movie playing.
void play_intro() { movie_playing = 0; }

void end_movie() {
  if (movie_playing == 0) return;
  movie_playing = 0;
  show_title_screen();
}

int play_ending_movie() {
  note_call("play_ending_movie");
  return 0;
}

int play_skill_book() {
  note_call("play_skill_book");
  return 0;
}

void fade_out_screen() { note_call("fade_out_screen"); }

int play_movie(int n) {
  shutdown_sound();
  sound_started = 0;
  // Nothing to play: the sound comes back as after a movie.
  init_sound();
  return 0;
}
