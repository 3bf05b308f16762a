// Movies: AVI files read through the layer's file calls and decoded by
// FFmpeg (the AVI demuxer and the decoders of the old movie codecs only, one
// thread; FFmpeg opens no path or protocol of its own and its log is off).
// A movie gives its size, rate and frame count, the picture due at a frame
// number scaled to a size, and its sound, resampled to the device's format,
// played into one buffer of the sound device.
//
// Limits, checked before anything is decoded: sides of 1 to 2048 pixels
// (also the decoders' pixel cap), 1 to 100 frames a second, a video codec of
// the list; else the open fails. Sound of 1 to 8 channels at 4000 to 192000
// Hz in a codec of the list plays; any other sound leaves the movie silent.
// A decode error or cut data ends the pictures (or the sound) at the last
// good one, as at their end.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace plat {

struct Media;  // an open movie

struct MediaInfo {
  int width = 0, height = 0;
  int rate_num = 0, rate_den = 1;  // frames a second: rate_num / rate_den
  std::int64_t frame_count = 0;    // as the file gives it (0: not given)
  bool has_sound = false;          // a sound track that can play
};

constexpr int MEDIA_MAX_SIDE = 2048;
constexpr int MEDIA_MAX_RATE = 100;

// Opens a movie (a game path, resolved as every file is); null with the
// reason in *reason when it cannot be played.
Media* media_open(const std::string& game_path, std::string* reason);
// Stops its sound and frees everything, the sound device too when the movie
// opened it. Null does nothing.
void media_close(Media* m);
MediaInfo media_info(const Media* m);

// Whether the first video stream header ("strh", a length of at least 28,
// "vids") among the first bytes of a file gives a scale and a rate that are
// not 0; true when there is none. The open refuses a movie for which it is
// false: the demuxer would make a rate up.
bool media_header_rate_given(const std::uint8_t* head, std::size_t n);

// ---- pictures ----
// Decodes on to frame k (0 the first), converting none of the frames on the
// way. The frame reached: k, or less once the pictures have ended (-1
// before the first).
std::int64_t media_decode_to(Media* m, std::int64_t k);
// True once no frame follows the current one; media_picture_count then
// gives how many frames the movie had.
bool media_pictures_ended(const Media* m);
std::int64_t media_picture_count(const Media* m);
// Whether a decoded picture is there to show, and whether it is made of
// palette indices.
bool media_has_picture(const Media* m);
bool media_picture_indexed(const Media* m);
// The current picture scaled to w x h (sides 1 to 8192): 5-5-5 pixels (bit
// 15 clear), pitch in pixels. False without a picture.
bool media_picture_555(Media* m, int w, int h, std::uint16_t* out, int pitch);
// The same as the palette indices of an indexed picture, with its palette
// (256 x red, green, blue). False when it is not indexed.
bool media_picture_indexed8(Media* m, int w, int h, std::uint8_t* out, int pitch,
                            std::array<std::uint8_t, 768>* palette);

// ---- sound ----
// Starts the movie's sound: opens the device when it is closed, fills a
// buffer ahead of the play cursor and plays it at full volume. False when
// the movie stays silent (no sound, no device).
bool media_sound_start(Media* m);
// Keeps the buffer filled ahead of the play cursor (call it often: every
// few tens of milliseconds).
void media_sound_pump(Media* m);
// True when the sound has played out (or never started).
bool media_sound_over(Media* m);

// The first failure met after the open (a decode error, cut data, a sound
// that cannot play), "" when none.
const std::string& media_failure(const Media* m);

}  // namespace plat
