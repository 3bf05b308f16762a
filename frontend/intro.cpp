// The movie screen: the intro, each movie as a screen of its own over its
// background, and what follows a movie's end.
#include "frontend/intro.h"

#include <string>

#include "app/folders.h"
#include "app/main_windows.h"
#include "app/memory_blocks.h"
#include "app/data_files.h"
#include "app/startup.h"
#include "frontend/front_end_screen.h"
#include "frontend/menu_windows.h"
#include "frontend/party_selection.h"
#include "frontend/score_counters.h"
#include "frontend/title_screen.h"
#include "gfx/pcx.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "missions/base_raids.h"
#include "missions/orders_screen.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "resources/string_table.h"
#include "sound/movies.h"
#include "sound/music.h"
#include "sound/sound_engine.h"
#include "ui/game_screen.h"
#include "world/level_start.h"
#include "world/level_state.h"
#include "world/settings.h"

namespace {

constexpr int FIRST_BOOK_PAGE = 5, LAST_BOOK_PAGE = 14;

// A page's entry is found by its movie number minus 5, so the order of the table is part of the
// numbering.
struct book_page {
  const char* movie;
  int title;  // string
  int help;   // ".\textfren\help%d.txt"
};
// Pages 5 to 14.
constexpr book_page book_pages[] = {
    {".\\avi\\bear.avi", 21929, 33},  {".\\avi\\camou.avi", 21930, 24}, {".\\avi\\eagle.avi", 21931, 32},
    {".\\avi\\teles.avi", 21932, 28}, {".\\avi\\track.avi", 21933, 25}, {".\\avi\\langu.avi", 21934, 27},
    {".\\avi\\map.avi", 21935, 22},   {".\\avi\\medic.avi", 21936, 21}, {".\\avi\\racco.avi", 21937, 37},
    {".\\avi\\trap.avi", 21938, 26},
};

// What play_movie needs for one number: the picture behind, the file, the flags handed on to the
// player, and whether it plays inside the book's rectangle.
struct movie_entry {
  const char* background;
  const char* file;
  std::uint32_t flags;
  bool book;
};

// Movies 1 and 2 have separate files and flags for a palette display. Numbers 5 to 14 take their
// file from the page table, 7 giving entry 2, the eagle; any other number gets a black background
// and no file name.
movie_entry movie_of(int n) {
  const bool palette = display_kind == DISPLAY_PALETTE;
  switch (n) {
    case 1:
      return {".\\avi\\blacked.pcx", palette ? ".\\avi\\Ologo256.avi" : ".\\avi\\Ologo.avi", palette ? 32u : 36u,
              false};
    case 2:
      return {".\\avi\\blackst.pcx", palette ? ".\\avi\\start256.avi" : ".\\avi\\start.avi", palette ? 32u : 36u,
              false};
    case 3: return {".\\avi\\blackend.pcx", ".\\avi\\britend.avi", 32, false};
    case 4: return {".\\avi\\blackend.pcx", ".\\avi\\frenend.avi", 32, false};
    default: break;
  }
  if (n >= FIRST_BOOK_PAGE && n <= LAST_BOOK_PAGE)
    return {".\\avi\\ksn_pag3.pcx", book_pages[n - FIRST_BOOK_PAGE].movie, 196, true};
  return {".\\avi\\black.pcx", "", 32, false};
}

constexpr movie_rect book_rect{128, 40, 552, 352};

// A plain open: no message when the file is not there.
bool file_opens(const std::string& path) {
  plat::Hfile f = plat::file_open(path, plat::ACCESS_READ, plat::Disposition::open_existing);
  if (f == nullptr) return false;
  plat::file_close(f);
  return true;
}

void no_movie_event(int, int, int) {}

const char* named_file(int id, const char* fallback) {
  const char* s = res::find_string(id);
  return s != nullptr ? s : fallback;
}

}  // namespace

// Shows the opening picture and starts movie 1; the rest of the chain runs from end_movie. Without
// the picture, or with the movies turned off, it returns having shown nothing.
void play_intro() {
  const char* picture = ".\\avi\\orvane.pcx";
  // The current folder is tried first, then the install folder if one is known.
  if (!file_opens(picture) && (install_folder.empty() || !file_opens(install_folder + picture))) return;
  if (intro_movies_enabled == 0) return;
  load_pcx_picture(surface_main_view, picture, 0, 0, 1);
  plat::sleep_ms(1000);  // the picture stays a second; nothing is handled meanwhile
  fade_out_screen();
  load_pcx_picture(surface_main_view, ".\\avi\\black.pcx", 0, 0, 1);
  play_movie(1);
}

// Sets up the screen for movie n and starts it, returning 0 when it couldn't play. By then
// end_movie has already run, so a caller must not do the follow-up a second time.
int play_movie(int n) {
  // The sound engine gives up the device before the movie opens; end_movie starts it again.
  shutdown_sound();
  sound_started = 0;
  show_front_end_cursor();
  if (frame_window != nullptr) plat::set_class_cursor(frame_window, plat::load_cursor(view_instance, 159));
  screen_mode = MOVIE_SCREEN;
  fit_view_for_screen();
  install_main_view_handlers(draw_movie_help_text, no_movie_event, on_movie_click, no_screen_timer,
                             no_screen_post_draw);
  const movie_entry m = movie_of(n);
  load_pcx_picture(surface_main_view, m.background, 0, 0, PCX_NO_PRESENT);
  if (m.book) draw_book_overlay();
  // Cleared for each movie, so a click that ended an earlier one doesn't count as skipping this
  // one.
  movie_skipped = 0;
  // Must be set before the redraw, because draw_movie_help_text picks the page's title and help
  // text by it.
  current_movie = std::uint8_t(n);
  redraw_main_view(1);
  return open_and_play_movie(m.file, m.flags, m.book ? &book_rect : nullptr, n);
}

int open_and_play_movie(const char* path, std::uint32_t flags, const movie_rect* rect, int n) {
  // While the file is being opened the number is 0, so an end_movie call arriving in that time
  // neither closes anything nor moves on to another screen.
  current_movie = 0;
  std::string found = path;
  if (!file_opens(found)) found = install_folder.empty() ? "" : install_folder + path;
  // A file that is not there and one that cannot be played alike end at once.
  if (found.empty() || !file_opens(found) || play_avi_in_window(found.c_str(), rect, main_view_window, flags) == 0) {
    // The number goes back in before end_movie, which would otherwise take the branch for 0 and
    // leave the player on the movie screen.
    current_movie = std::uint8_t(n);
    end_movie();
    // The sound comes back, unless what followed is a movie of its own (the
    // logo's start movie), which has the device meanwhile.
    if (movie_slot == 0) init_sound();
    return 0;
  }
  current_movie = std::uint8_t(n);
  return 1;
}

// Only the release of the left button ends a movie. The skip is noted first because end_movie
// reads it to decide whether the start movie still follows the logo.
void on_movie_click(std::uint32_t message, plat::WParam, plat::LParam) {
  if (message != plat::MSG_LBUTTONUP) return;
  movie_skipped = 1;
  end_movie();
}

void draw_movie_help_text() {
  // Movies outside the book have no text, and the test also keeps the table index within 0 to 9.
  if (current_movie < FIRST_BOOK_PAGE || current_movie > LAST_BOOK_PAGE) return;
  const book_page& p = book_pages[current_movie - FIRST_BOOK_PAGE];
  draw_string_resource(surface_main_view, p.title, 125, 430, 4, 0);
  const std::string help = ".\\textfren\\help" + std::to_string(p.help) + ".txt";
  show_text_file(help.c_str(), 125, 460, 0, surface_main_view, 585);
}

// Closes the running movie and goes where its number leads: 1 to the start movie or, if skipped,
// the title; 2 to the title; 3 and 4 to the hall of fame; the others to the party selection.
// Number 0 means no movie is running, and the call does nothing.
void end_movie() {
  const int n = current_movie;
  if (n != 0) {
    close_movies();
    init_sound();
    if (n >= 3) play_mode_music();
  }
  switch (n) {
    case 0: break;
    case 1:
      if (movie_skipped == 0) {
        play_movie(2);  // the start movie runs now
        // Returns without the reset below: play_movie has already changed current_movie, and
        // zeroing it here would make the start movie's own end do nothing.
        return;
      }
      show_title_screen();
      break;
    case 2: show_title_screen(); break;
    case 3:
    case 4:
      // The statistics cleared the mission's counters before the movie.
      add_hall_of_fame_entry(player_name, local_side(), level_number,
                             std::int32_t(mission_score()) + mission_score_total);
      open_hall_of_fame();
      break;
    default:
      // The normal sheets come back (the table names them).
      read_data_file(named_file(3023, ".\\vgk\\calig.vgk"), calig_glyphs, calig_sheet_size);
      read_data_file(named_file(9, ".\\vgk\\font16.vgk"), font16_glyphs, font_sheet_size);
      open_party_selection(2);
      finish_pending_orders();
      break;
  }
  // A later call for the same movie then finds 0 and can't repeat the follow-up, such as entering
  // the score twice.
  current_movie = 0;
}

// Returns 0 when no ending is played, on a palette display or with movies off, and 1 otherwise,
// even if the file failed to play, since end_movie has then already led on.
int play_ending_movie() {
  if (display_kind == DISPLAY_PALETTE || intro_movies_enabled == 0) return 0;
  const bool british = local_side() == 0;
  const bool lost = fort_lost != 0;
  // Movie 3 plays for the British side with the fort held and for the French side with it lost;
  // the two other cases get movie 4. For British and lost, true != true is false, hence 4.
  play_movie(british != lost ? 3 : 4);
  return 1;
}
