// The movie slot of the media control interface.
#pragma once
#include <cstdint>

extern std::uint8_t movie_playing;  // 1 while a movie plays

void clear_movie_slot();
void close_movies();
