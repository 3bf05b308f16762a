// A movie frame into the main view's back buffer, as each program draws it
// (movie_frames.cpp is built once per program).
#pragma once
#include <cstdint>

#include "sound/movies.h"

namespace plat {
struct Media;
}

// The current frame of the movie scaled to `dest` (client coordinates of
// the main view), the part inside `clip` (the client area) and the back
// buffer drawn and presented.
void draw_movie_frame(plat::Media* m, const movie_rect& dest, const movie_rect& clip, std::uint32_t flags);
// A new movie starts: what the last one left (its palette) is forgotten.
void reset_movie_frames();
