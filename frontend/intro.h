// The intro movies, what follows the end of a movie, and the skill-book
// pages shown between missions.
#pragma once

void play_intro();  // plays the intro movies; movie_playing tells whether one still plays
void end_movie();   // closes the playing movie and goes on to what follows it

// The skill-book pages and the fade to black are not built yet: no page is
// ever shown (0) and the fade only notes its call.
int play_skill_book();
void fade_out_screen();
