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
// Writes bytes to a file below the game folder (its folder must exist).
void fuzz_write(const std::string& rel, const std::uint8_t* data, std::size_t n);
// Writes bytes to a file through the layer's file routines (so to the store
// in memory when it is in use); a failure ends the run, as it is the
// harness's, not the input's.
void fuzz_put_file(const std::string& name, const std::uint8_t* data, std::size_t n);
// Removes messages a reader posted (the close request after a bad file).
void fuzz_drain_messages();
// The main view's buffers back to one colour.
void fuzz_clear_view();
