// A custom level chosen by the master of a network game: read on the
// master, sent to the others (file 5), read by each slave at the start.
#pragma once
#include <cstdint>
#include <string>

// Set while a custom level from the master is in use: the level file reader
// then refuses to read another.
extern std::uint8_t custom_level_loaded;
// On a slave: the master's own name of the level it sent, as a player may be
// shown it (empty: none came).
extern std::string received_custom_level_name;

// Reads the level file at path past that guard; the one place that does.
// True when it was read: it is then the level in use. A file that cannot be
// read, or is no level, changes nothing (the reader takes a file only
// whole): the planes and the flag stay as they were, and the player is
// told why.
bool load_custom_level(const std::string& path);

// The master's choice: the level is read here first, and only a level read
// whole goes to the others. False when it could not be read.
bool take_custom_level(const std::string& path);

// On a slave at the start: the level the master sent. When it did not
// arrive whole or cannot be read the slave plays no other map in its place:
// the flag goes off, the machine leaves the game, the player is told which
// level and why, and false is returned.
bool load_received_custom_level();
