// The movie screen (screen mode 17): the intro at start-up (the publisher's
// picture, the logo and the start movie), the ending movie of a campaign,
// and the skill-book pages shown between a briefing and the party
// selection; what follows the end of each movie.
#pragma once
#include <cstdint>

#include "gfx/screen_fade.h"  // fade_out_screen
#include "platform/types.h"

struct movie_rect;

constexpr std::uint8_t MOVIE_SCREEN = 17;

// The start-up show; the title follows at once when current_movie is still
// 0 afterwards (no publisher's picture, movies off, no movie to play).
void play_intro();
// Shows movie n as a screen of its own; 1 when its file started.
int play_movie(int n);
// Starts a movie of the main view (the file, else the same name in the
// install folder): 1 when it started; 0 when it could not, the movie then
// having ended at once.
int open_and_play_movie(const char* path, std::uint32_t flags, const movie_rect* rect, int n);
// The end of the movie (its notification, a click, or a file missing):
// closes it, starts the sound again and goes on to what follows it.
void end_movie();
// Handlers of the movie screen: a left-button release skips the movie; the
// draw handler writes a book page's title and help text.
void on_movie_click(std::uint32_t message, plat::WParam wparam, plat::LParam lparam);
void draw_movie_help_text();

// The ending movie of the winning side (statistics screen): 1 when one was
// started, 0 on a palette display or with movies off.
int play_ending_movie();
// A skill-book page after the briefing: 1 when one was started, 0 when none
// (palette display, movies off, every page seen).
int play_skill_book();
// The page (5 to 14) of the first unseen page's skill the leader has, else
// of the first a volunteer has, else a random unseen page; -1 when every
// page was seen.
int choose_skill_book_page();
// The book page of a skill (0 to 16), 0 when it has none.
int book_page_of_skill(int skill);

// The book's frame over its background (the 256-colour program draws none).
void draw_book_overlay();
