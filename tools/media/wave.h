// RIFF WAVE files for the sound engine and its tests: PCM 8-bit unsigned or
// 16-bit signed, mono or stereo, any rate, with a constant, a tone, noise or
// a ramp of frame numbers, and the header variants the reader must take or
// refuse (identifiers in either case, a longer format chunk, a chunk between
// the format and the data, a data length that claims more than the file).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace gen {

enum class WaveContent {
  constant,  // every sample `value` (8-bit: the byte itself)
  tone,      // a sine of `frequency` Hz and amplitude `value`
  noise,     // random samples of amplitude `value`, from `seed`
  ramp,      // frame n holds n (16-bit: wrapping at 65536; 8-bit: n mod 256)
};

struct WaveRecipe {
  std::uint16_t channels = 1;
  std::uint16_t bits = 16;
  std::uint32_t rate = 22050;
  std::uint32_t frames = 0;
  WaveContent content = WaveContent::constant;
  std::int32_t value = 0;
  double frequency = 440.0;
  std::uint32_t seed = 1;
  double decay_per_second = 0.0;  // tone and noise fade by this factor each second (0: none)
  // Header variants.
  std::string riff_id = "RIFF", wave_id = "WAVE", fmt_id = "fmt ", data_id = "data";
  std::uint32_t fmt_length = 16;  // more than 16: zero bytes follow the PCM fields
  std::string extra_id;           // a chunk of `extra_bytes` between the format and the data
  std::vector<std::uint8_t> extra_bytes;
  std::int64_t data_length_field = -1;  // -1: the true length
};

// The data bytes alone, and the whole file.
std::vector<std::uint8_t> wave_samples(const WaveRecipe& recipe);
std::vector<std::uint8_t> wave_file(const WaveRecipe& recipe);
// The header of recipe around data bytes of the caller's.
std::vector<std::uint8_t> wave_file(const WaveRecipe& recipe, const std::vector<std::uint8_t>& data);

// Offsets of the PCM fields in a file with the standard header.
constexpr std::size_t WAVE_CHANNELS_AT = 22;
constexpr std::size_t WAVE_RATE_AT = 24;
constexpr std::size_t WAVE_BITS_AT = 34;
constexpr std::size_t WAVE_HEADER_BYTES = 44;

// The sound files of the game folder: the effects the engine preloads, the
// title music, the briefing's introduction and the level pieces B1 to E3.
bool write_sound(const std::string& dir);
// The tone of a level piece ("B" 1 to "E" 3), and of the introduction ('A').
double music_piece_tone(char letter, int number);

// Short, distinguishable stand-ins for the game's recorded sounds (tools/
// media/game_sounds.cpp): every effect, footstep, ricochet and ambience file
// of "fx\" and "fx\ambience\"; and every line of "waves\": the
// characters' lines of voices 1 to 50 (singular, and the plural of "a" to
// "e"), the narrator's lines, briefings, supplies, base messages and screams.
bool write_effect_sounds(const std::string& dir);
bool write_speech(const std::string& dir);
// Relative names of the files each writes.
std::vector<std::string> effect_sound_files();
std::vector<std::string> speech_files();

}  // namespace gen
