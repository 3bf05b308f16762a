// The keyboard side of the control layer: whether a key types into the
// edit field being typed into, moves the Tab focus, presses a default button
// or a button by its hot key, or asks the active floating window to close,
// and which keys go on to the current input handler.
#pragma once
#include <cstdint>
#include "app/edit_field.h"
#include "platform/types.h"

// Flag bits the key rules read.
constexpr std::uint32_t TAB_STOP = 0x40;              // picture buttons and edit fields
constexpr std::uint32_t DEFAULT_BUTTON = 0x40000000;  // pressed by Enter and Space
constexpr std::uint8_t NO_HOT_KEY = 255;

void handle_key_down(std::uint32_t message, std::uint32_t key, plat::LParam lparam);
void handle_key_up(std::uint32_t key);
// Ends the typing into the active edit field as if Enter were typed.
void commit_edit_field();
// Whether a control's hot key is pressed by a key: both must name the same
// key of the keyboard, and a character no key makes matches nothing.
bool hot_key_matches(std::uint8_t hot_key, std::uint32_t key);
