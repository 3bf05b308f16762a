// Movies in a window: opened through the layer's movie reader, placed in the
// window's client area, played by a 10 ms timer of the window (or inline,
// waiting, when asked or when the slot is taken), and closed with the screen
// faded to black.
#include "sound/movies.h"

#include <algorithm>
#include <cstdio>

#include "gfx/pcx.h"
#include "gfx/screen_fade.h"
#include "gfx/surfaces.h"
#include "platform/media.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "sound/movie_frames.h"

std::uint8_t current_movie = 0;
std::uint8_t movie_skipped = 0;
std::uint32_t movie_slot = 0;
std::uint64_t movie_frames_drawn = 0;
std::int64_t movie_frame_shown = -1;
std::string movie_error_text;

namespace {

constexpr std::uintptr_t MOVIE_TIMER_ID = 0x4D56;
constexpr std::uint32_t MOVIE_TIMER_MS = 10;
constexpr std::uint32_t MCI_NOTIFY_SUCCESSFUL = 1;

struct open_movie {
  std::uint32_t device = 0;
  plat::Media* media = nullptr;
  std::string file;
  plat::Hwnd window = nullptr;
  movie_rect dest;
  movie_rect clip;
  std::uint32_t flags = 0;
  std::uint32_t start_ms = 0;
  std::int64_t shown = -1;
  bool reported = false;
  bool over = false;
};

open_movie slot_movie;
std::uint32_t next_device = 1;

void report(open_movie& mv, const std::string& reason) {
  if (mv.reported) return;
  mv.reported = true;
  movie_error_text = reason;
  std::fprintf(stderr, "movie: %s: %s\n", mv.file.c_str(), reason.c_str());
}

// One pass: the frame due now drawn (the frames passed since the last pass
// are decoded, not drawn), the sound kept ahead; true once frames and sound
// are over.
bool movie_pass(open_movie& mv) {
  const plat::MediaInfo info = plat::media_info(mv.media);
  const std::uint64_t elapsed = plat::tick_count() - mv.start_ms;
  const std::int64_t due = std::int64_t(elapsed * std::uint64_t(info.rate_num) /
                                        (std::uint64_t(info.rate_den) * 1000));
  if (due > mv.shown) {
    const std::int64_t got = plat::media_decode_to(mv.media, due);
    if (got > mv.shown && plat::media_has_picture(mv.media)) {
      draw_movie_frame(mv.media, mv.dest, mv.clip, mv.flags);
      ++movie_frames_drawn;
      movie_frame_shown = got;
    }
    mv.shown = std::max(mv.shown, got);
  }
  plat::media_sound_pump(mv.media);
  if (!plat::media_failure(mv.media).empty()) report(mv, plat::media_failure(mv.media));
  return plat::media_pictures_ended(mv.media) && due >= plat::media_picture_count(mv.media) &&
         plat::media_sound_over(mv.media);
}

void movie_timer(plat::Hwnd hwnd, std::uint32_t, std::uintptr_t, std::uint32_t) {
  if (slot_movie.media == nullptr || slot_movie.over) return;
  if (!movie_pass(slot_movie)) return;
  slot_movie.over = true;
  plat::kill_timer(hwnd, MOVIE_TIMER_ID);
  plat::post_message(slot_movie.window, plat::MSG_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL, plat::LParam(slot_movie.device));
}

// Where the movie goes in the client area.
movie_rect placement(const movie_rect* rect, const plat::MediaInfo& info, const plat::Rect& client,
                     std::uint32_t* flags) {
  movie_rect d{0, 0, info.width, info.height};
  if (rect != nullptr) d = *rect;
  else *flags |= MOVIE_CENTRE_X | MOVIE_CENTRE_Y;
  if (*flags & MOVIE_CENTRE_X) {
    d.width = (*flags & MOVIE_RECT_WIDTH) && rect != nullptr ? rect->width : info.width;
    d.x = (client.width() - d.width) / 2;
  }
  if (*flags & MOVIE_CENTRE_Y) {
    d.height = (*flags & MOVIE_RECT_HEIGHT) && rect != nullptr ? rect->height : info.height;
    d.y = (client.height() - d.height) / 2;
  }
  if (*flags & MOVIE_FILL) d = {0, 0, client.width(), client.height()};
  return d;
}

void release(open_movie& mv) {
  plat::media_close(mv.media);
  mv = open_movie{};
}

}  // namespace

int play_avi_in_window(const char* file, const movie_rect* rect, plat::Hwnd window, std::uint32_t flags) {
  open_movie mv;
  mv.file = file != nullptr ? file : "";
  std::string why;
  mv.media = plat::media_open(mv.file, &why);
  if (mv.media == nullptr) {
    report(mv, why);
    return 0;
  }
  mv.device = next_device++;
  if (next_device == 0) next_device = 1;
  mv.window = window;
  plat::Rect client{};
  plat::get_client_rect(window, &client);
  mv.clip = {0, 0, client.width(), client.height()};
  mv.dest = placement(rect, plat::media_info(mv.media), client, &flags);
  // A rectangle of no size shows nothing but the movie still plays out.
  mv.dest.width = std::max(mv.dest.width, 0);
  mv.dest.height = std::max(mv.dest.height, 0);
  if (movie_slot != 0) flags |= MOVIE_WAIT;
  mv.flags = flags;
  reset_movie_frames();
  movie_frame_shown = -1;
  if (!plat::media_failure(mv.media).empty()) report(mv, plat::media_failure(mv.media));
  plat::media_sound_start(mv.media);
  mv.start_ms = plat::tick_count();
  if (flags & MOVIE_WAIT) {
    // Messages wait meanwhile; the movie's end (its last frame shown, its
    // sound played, or the end of what could be read) ends the wait.
    while (!movie_pass(mv)) plat::sleep_ms(MOVIE_TIMER_MS);
    const std::uint32_t device = mv.device;
    release(mv);
    close_movie(device);
    return 1;
  }
  slot_movie = std::move(mv);
  if (plat::set_timer(window, MOVIE_TIMER_ID, MOVIE_TIMER_MS, movie_timer) == 0) {
    // It cannot play: closed as any movie is, the view left black.
    close_movie(slot_movie.device);
    return 0;
  }
  movie_slot = slot_movie.device;
  movie_timer(window, 0, MOVIE_TIMER_ID, 0);  // the first frame at once
  return 1;
}

void close_movie(std::uint32_t device) {
  if (device == 0) return;
  if (device == slot_movie.device) {
    if (slot_movie.window != nullptr) plat::kill_timer(slot_movie.window, MOVIE_TIMER_ID);
    release(slot_movie);
  }
  fade_out_screen();
  load_pcx_picture(surface_main_view, ".\\avi\\black.pcx", 0, 0, 1);
  if (movie_slot == device) movie_slot = 0;
}

void close_movies() { close_movie(movie_slot); }

void clear_movie_slot() {
  movie_slot = 0;
  current_movie = 0;
}
