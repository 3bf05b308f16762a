// The intro movies and what follows the end of a movie.
#pragma once

void play_intro();  // plays the intro movies; movie_playing tells whether one still plays
void end_movie();   // closes the playing movie and goes on to what follows it
