#include "sound/movies.h"

std::uint8_t movie_playing = 0;

// No movie device exists: the slot is only marked empty.
void clear_movie_slot() { movie_playing = 0; }
void close_movies() { movie_playing = 0; }
