/*
 * Builds WAVE files in memory from a recipe and writes the game's effects and music with them.
 * sample computes one value, wave_samples interleaves the values into data bytes, and wave_file
 * puts the header round them; write_sound sends its recipes along that path to write_file. The
 * state carried between samples is the noise generator's, started from the seed in wave_samples,
 * so a recipe gives the same bytes on each call.
 */
#include "tools/media/wave.h"

#include <algorithm>
#include <cmath>

#include "tools/gen.h"

namespace gen {
namespace {

void wave_put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(std::uint8_t(v & 0xFF));
  out.push_back(std::uint8_t((v >> 8) & 0xFF));
}
void wave_put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  wave_put16(out, v & 0xFFFF);
  wave_put16(out, v >> 16);
}
void wave_put_id(std::vector<std::uint8_t>& out, const std::string& id) {
  for (std::size_t i = 0; i < 4; ++i) out.push_back(std::uint8_t(i < id.size() ? id[i] : ' '));
}

// A sample of frame n, channel c, as a signed 16-bit value (8-bit formats
// take its high byte, offset by 128), or for `constant` 8-bit the byte.
std::int32_t sample(const WaveRecipe& s, std::uint32_t n, int c, std::uint32_t* noise_state) {
  const double t = double(n) / double(s.rate);
  // The factor is raised to the time in seconds: at 0.01 a sound is down to about a quarter after
  // 0.3 s.
  const double envelope = s.decay_per_second > 0.0 ? std::pow(s.decay_per_second, t) : 1.0;
  switch (s.content) {
    case WaveContent::constant: return s.value;
    case WaveContent::ramp: return std::int32_t(n);
    case WaveContent::tone:
      return std::int32_t(std::lround(s.value * envelope * std::sin(2.0 * M_PI * s.frequency * t + c * 0.5)));
    case WaveContent::noise: {
      *noise_state = *noise_state * 1664525u + 1013904223u;
      // The upper 16 bits, 0 to 65535, become -1 up to just under 1. The state moves on with each
      // call, so two channels of a frame draw separate values.
      const double r = double(std::int32_t(*noise_state >> 16) - 32768) / 32768.0;
      return std::int32_t(std::lround(s.value * envelope * r));
    }
  }
  return 0;
}

}  // namespace

std::vector<std::uint8_t> wave_samples(const WaveRecipe& s) {
  std::vector<std::uint8_t> out;
  out.reserve(std::size_t(s.frames) * s.channels * (s.bits / 8));
  std::uint32_t noise = s.seed;
  for (std::uint32_t n = 0; n < s.frames; ++n) {
    for (int c = 0; c < s.channels; ++c) {
      const std::int32_t v = sample(s, n, c, &noise);
      // For 8 bits, tone and noise are scaled down from 16: -32768 gives 0, 0 gives 128 and 32767
      // gives 255. Constant and ramp keep their low byte instead, so frame 300 of a ramp holds 44.
      if (s.bits == 8) {
        if (s.content == WaveContent::constant || s.content == WaveContent::ramp)
          out.push_back(std::uint8_t(v & 0xFF));
        else out.push_back(std::uint8_t(std::clamp(v, -32768, 32767) / 256 + 128));
      } else {
        // A ramp goes unclamped so that it wraps; clamping would hold the frames past 32767 at one
        // value.
        const std::int32_t w = s.content == WaveContent::ramp ? v : std::clamp(v, -32768, 32767);
        wave_put16(out, std::uint32_t(w) & 0xFFFF);
      }
    }
  }
  return out;
}

std::vector<std::uint8_t> wave_file(const WaveRecipe& s) { return wave_file(s, wave_samples(s)); }

std::vector<std::uint8_t> wave_file(const WaveRecipe& s, const std::vector<std::uint8_t>& data) {
  const std::uint16_t align = std::uint16_t(s.channels * (s.bits / 8));
  std::vector<std::uint8_t> out;
  wave_put_id(out, s.riff_id);
  wave_put32(out, 0);  // the RIFF length, filled in at the end
  wave_put_id(out, s.wave_id);
  wave_put_id(out, s.fmt_id);
  wave_put32(out, s.fmt_length);
  wave_put16(out, 1);
  wave_put16(out, s.channels);
  wave_put32(out, s.rate);
  wave_put32(out, s.rate * align);
  wave_put16(out, align);
  wave_put16(out, s.bits);
  for (std::uint32_t i = 16; i < s.fmt_length; ++i) out.push_back(0);
  if (!s.extra_id.empty()) {
    wave_put_id(out, s.extra_id);
    wave_put32(out, std::uint32_t(s.extra_bytes.size()));
    out.insert(out.end(), s.extra_bytes.begin(), s.extra_bytes.end());
  }
  wave_put_id(out, s.data_id);
  wave_put32(out, s.data_length_field >= 0 ? std::uint32_t(s.data_length_field) : std::uint32_t(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  // Counts all but the first 8 bytes, so it has to wait for the finished file. It follows the real
  // size even where data_length_field claims another.
  const std::uint32_t riff = std::uint32_t(out.size() - 8);
  for (int i = 0; i < 4; ++i) out[std::size_t(4 + i)] = std::uint8_t(riff >> (8 * i));
  return out;
}

bool write_sound(const std::string& dir) {
  bool ok = true;
  // Short shots and blasts: decaying noise, each its own.
  struct Burst {
    const char* name;
    std::uint32_t ms;
    std::uint32_t seed;
    std::int32_t amplitude;
  };
  static const Burst bursts[] = {
      {"fx/FX_MUSK1.WAV", 300, 11, 20000}, {"fx/FX_MUSK2.WAV", 350, 23, 18000}, {"fx/FX_MUSK3.WAV", 400, 37, 16000},
      {"fx/FX_CANN.WAV", 700, 41, 24000},  {"fx/FX_EXPL1.WAV", 900, 53, 26000},
  };
  for (const Burst& b : bursts) {
    WaveRecipe s;
    s.frames = 22050 * b.ms / 1000;
    s.content = WaveContent::noise;
    s.value = b.amplitude;
    s.seed = b.seed;
    s.decay_per_second = 0.01;
    // write_file stands before ok so that one failure doesn't keep the later files from being
    // tried.
    ok = write_file(dir, b.name, wave_file(s)) && ok;
  }
  // The title music: twenty seconds of a stereo tone one semitone higher
  // each second.
  WaveRecipe m;
  m.channels = 2;
  m.content = WaveContent::tone;
  m.value = 8000;
  std::vector<std::uint8_t> data;
  for (int second = 0; second < 20; ++second) {
    m.frames = 22050;
    m.frequency = 220.0 * std::pow(2.0, second / 12.0);
    // Each piece starts again at frame 0, so the phase restarts every second; by second 12 the
    // tone has reached 440 Hz.
    const std::vector<std::uint8_t> piece = wave_samples(m);
    data.insert(data.end(), piece.begin(), piece.end());
  }
  ok = write_file(dir, "music/overture.wav", wave_file(m, data)) && ok;
  // The briefing's introduction (four seconds) and the level pieces (one
  // second each), each a tone of its own.
  WaveRecipe piece;
  piece.channels = 2;
  piece.content = WaveContent::tone;
  piece.value = 8000;
  piece.frames = 4 * 22050;
  piece.frequency = music_piece_tone('A', 0);
  ok = write_file(dir, "music/intro.wav", wave_file(piece)) && ok;
  piece.frames = 22050;
  for (char letter : {'B', 'F', 'R', 'I', 'E'})
    for (int number = 1; number <= 3; ++number) {
      piece.frequency = music_piece_tone(letter, number);
      const std::string name = std::string("music/") + letter + std::to_string(number) + ".wav";
      ok = write_file(dir, name, wave_file(piece)) && ok;
    }
  return ok;
}

// Letters lie 60 Hz apart and numbers 20 Hz, so numbers 1 to 3 stay clear of the next letter: B3
// is 360, F1 is 380 and E3 is 600. A letter not in the list takes the slot after E.
double music_piece_tone(char letter, int number) {
  if (letter == 'A') return 180.0;
  const std::string letters = "BFRIE";
  const std::size_t at = letters.find(letter);
  return 300.0 + 60.0 * double(at == std::string::npos ? 5 : at) + 20.0 * number;
}

}  // namespace gen
