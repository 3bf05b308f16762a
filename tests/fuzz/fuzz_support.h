// What every fuzz target shares: a headless run whose message boxes are
// answered at once, a fresh game folder made current, a main view to draw
// into and the font sheets the text routines read.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Once per process, from LLVMFuzzerInitialize.
void fuzz_init();
const std::string& fuzz_folder();
// Writes bytes to a file below the game folder, creating its folders.
void fuzz_write(const std::string& rel, const std::uint8_t* data, std::size_t n);
// Removes messages a reader posted (the close request after a bad file).
void fuzz_drain_messages();
// The main view's buffers back to one colour.
void fuzz_clear_view();
