// RIFF WAVE files as the sound engine reads them: the chunk identifiers in
// upper or lower case, the format chunk right after "WAVE", then chunks
// skipped up to the data chunk.
#pragma once
#include <cstdint>

#include "platform/audio.h"
#include "platform/files.h"

// Opens a wave file as named, else in the install folder (the name without
// its leading dot); no message either way. Null when found in neither.
plat::Hfile open_wave_file(const char* name);
// Reads the header from the start of the file and leaves the file at the
// first data byte: 1 with the format (PCM, block alignment and bytes a second
// computed) and the data length, cut to what the file holds; 0 for a file
// that ends early, an unreadable or unplayable format.
int read_wave_header(plat::Hfile file, plat::WaveFormat* format, std::uint32_t* data_length);
// The byte of silence of a format: 0x80 for 8-bit sound, else 0.
std::uint8_t wave_silence(const plat::WaveFormat& format);
