// Movies in the AVI form the game plays: an uncompressed writer of our own
// (16-bit or 8-bit palettized frames, 8-bit PCM sound), and two movies
// encoded through libavcodec (MS Video 1 with IMA ADPCM, Cinepak with MS
// ADPCM), bit-exact. Every frame is one colour of its movie with a bar whose
// place tells the frame; every movie has a tone of its own.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace gen {

enum class movie_video { raw16, raw8, msvideo1, cinepak };
enum class movie_sound { none, pcm_u8, ima_adpcm, ms_adpcm };

struct movie_recipe {
  int id = 1;  // chooses the colour and the tone
  int width = 160, height = 120;
  int rate = 10;  // frames a second (the header's rate; 0 writes a rate of 0)
  // The video header's rate field over its scale: frames a second. A ticks
  // of 0 writes rate * scale.
  std::uint32_t scale = 1, ticks = 0;
  int frames = 10;
  movie_video video = movie_video::raw16;
  movie_sound sound = movie_sound::pcm_u8;
  int sound_rate = 11025;
  int sound_channels = 1;               // the header's channels (0 writes a sound of 0 channels)
  std::uint32_t palette_entries = 256;  // 8-bit frames: the colour count the header gives
  std::string fourcc;                   // a codec tag instead of the video's own (an unknown codec)
  bool header_only = false;             // no frames and no sound, the header claiming them
  bool no_video = false;                // a sound stream alone
  int row_bar = -1;                     // first of 4 rows in the bar's colour across the width (-1: none)
};

// A whole movie file.
std::vector<std::uint8_t> movie_file(const movie_recipe& recipe);

// What frame k of movie `id` shows: its colour everywhere but a bar 4 pixels
// wide over the whole height at movie_bar_x(k) (and the recipe's row bar).
std::uint16_t movie_colour(int id);            // 5-5-5
std::uint8_t movie_index(int id);              // the 8-bit form's index
constexpr std::uint8_t movie_bar_index = 245;  // the 8-bit bar
constexpr std::uint16_t movie_bar_colour = 0x7FFF;
inline int movie_bar_x(int k) { return 4 + 5 * (k % 30); }
double movie_tone(int id);  // Hz
// The palette of the 8-bit movies: entries 10 to 245 a ramp of their own,
// unlike the game's (red, green, blue each entry).
std::array<std::uint8_t, 768> movie_palette();

// The movies of the game's tables, by file name below "avi\" ("Ologo.avi").
struct game_movie {
  const char* name;
  movie_recipe recipe;
};
const std::vector<game_movie>& game_movies();
bool write_movie(const std::string& dir, const std::string& name);
// ksn-gen --intro: the publisher's picture and every movie.
bool write_intro(const std::string& dir);
// The publisher's picture alone (avi/orvane.pcx): index publisher_index
// but for a band across its top.
bool write_intro_picture(const std::string& dir);
constexpr std::uint8_t publisher_index = 88;  // purple
// The pictures and fonts of the movie screen, always written: the avi
// backgrounds, the book's frame overlay and the book's font sheets.
bool write_movie_pictures(const std::string& dir);
// The book's frame overlay: transparent inside (128, 40, 552 x 352).
constexpr int book_frame_x = 128, book_frame_y = 40, book_frame_w = 552, book_frame_h = 352;
// Ink of the book's font sheets (unlike the normal sheets').
constexpr std::uint8_t avifont_ink = 20, avifonts_ink = 30;

// Fuzz seeds of the movie reader (seeds/movie/).
bool write_movie_seeds(const std::string& dir);

}  // namespace gen
