// The intro movies, what follows the end of a movie, and the skill-book
// pages shown between missions.
#pragma once

void play_intro();  // plays the intro movies; movie_playing tells whether one still plays
void end_movie();   // closes the playing movie and goes on to what follows it
// The ending movie of a finished or lost campaign: 1 when one plays (its
// end then leads on), 0 when none played. None exists yet: 0.
int play_ending_movie();

// The skill-book pages and the fade to black are not built yet: no page is
// ever shown (0) and the fade only notes its call.
int play_skill_book();
void fade_out_screen();

// Starts movie n: the sound engine is shut down for it and marked stopped, so
// that it starts again afterwards. No movie device exists yet: the movie ends
// at once, as one whose file does not open, and the sound starts again; 0.
int play_movie(int n);
