// Movies played into a window of the game (the layer's movie reader), one
// at a time with a notification at its end, and the CD audio player, which
// finds no CD device here.
#pragma once
#include <cstdint>
#include <string>

#include "platform/types.h"

// The movie that plays (1 logo, 2 start, 3 and 4 the endings, 5 to 14 the
// book pages), 0 when none; also called movie_playing.
extern std::uint8_t current_movie;
// Set by a click on a movie, cleared when one starts; not saved.
extern std::uint8_t movie_skipped;
// The device of the movie that plays with a notification, 0 when none.
extern std::uint32_t movie_slot;
// The CD audio device, -1 while it is not open (there is none here).
extern std::int32_t cd_device;

// Frames drawn since the program started, and the number (0 the first) of
// the frame of the latest movie drawn last, -1 before it drew any.
extern std::uint64_t movie_frames_drawn;
extern std::int64_t movie_frame_shown;
// The reason the last movie could not be played or ended early, "" when
// none; each such failure is also one line "movie: FILE: REASON" on stderr.
extern std::string movie_error_text;

// Placement flags of play_avi_in_window.
enum : std::uint32_t {
  MOVIE_WAIT = 0x2,         // play to the end while waiting, then close
  MOVIE_OWN_PALETTE = 0x4,  // do not take the movie's palette
  MOVIE_CENTRE_X = 0x8,
  MOVIE_CENTRE_Y = 0x10,
  MOVIE_FILL = 0x20,         // the window's whole client area
  MOVIE_RECT_WIDTH = 0x40,   // centring across takes the rectangle's width
  MOVIE_RECT_HEIGHT = 0x80,  // centring down takes the rectangle's height
};

struct movie_rect {
  std::int32_t x = 0, y = 0, width = 0, height = 0;
};

// Opens a movie file and plays it in the window's client area (drawn into
// the main view's back buffer, clipped to it and to the client, and
// presented): at its end the window gets MSG_MCINOTIFY, or with MOVIE_WAIT
// (added when the slot is taken) the call plays it to its end, handling no
// message, and closes it. 1 when it started (or has played), 0 when it could
// not be opened or started. A rectangle of null centres the movie at its own
// size.
int play_avi_in_window(const char* file, const movie_rect* rect, plat::Hwnd window, std::uint32_t flags);
// Closes a movie (0: nothing), darkens the screen and leaves the view black.
void close_movie(std::uint32_t device);
// Closes the movie in the slot, if any.
void close_movies();
void clear_movie_slot();

// ---- CD audio (no CD device exists here) ----
int open_cd_device();          // 0: cannot open
int play_cd_track(int track);  // 1: as when the device cannot open, nothing plays
void stop_cd();
void open_cd_door();
void close_cd_door();
void release_cd_device();
void shutdown_cd_audio();
