// Constructors of single controls over create_control. Each returns the
// slot filled, or 0 when the window's range is full (nothing is written).
// The hot-key argument is the character a screen names; controls do not
// keep it.
#pragma once
#include <cstdint>

// A one-row text button; cells of 32 pixels, 0 for the text's width / 32 + 2.
int create_text_button(int id, int x, int y, int cells, const char* text, int hot_key, int value1,
                       std::uint32_t flags);
// The same as a radio button of a group (pressing one releases the others).
int create_radio_button(int id, int x, int y, int cells, const char* text, int hot_key, int value1, int group,
                        std::uint32_t flags);
// Picture buttons showing frames of an 8-bit strip: `colour` is the pressed
// frame, the next one the normal frame.
int create_image_button(int id, int x, int y, int w, int h, int subtype, void* picture, int colour, int hot_key,
                        std::uint32_t flags);
int create_image_radio(int id, int x, int y, int w, int h, void* picture, int colour, int hot_key, int group,
                       std::uint32_t flags);
int create_image_check(int id, int x, int y, int w, int h, void* picture, int colour, int hot_key,
                       std::uint32_t flags);
// Screens pass colour 9999: such a hot area is never drawn.
int create_hot_area(int id, int subtype, int x, int y, int w, int h, int colour, std::uint32_t flags);
int create_drop_target(int id, int subtype, int x, int y, int w, int h, int colour, std::uint32_t flags);
int create_slider(int id, int subtype, int x, int y, int w, int h, void* picture, int colour, std::uint32_t flags,
                  int value1, int value2, int value3, int value4);
int create_slider_2d(int id, int x, int y, int w, int h, void* picture, int colour, std::uint32_t flags, int left,
                     int top, int right, int bottom);
// An edit field over the caller's text buffer of `text_size` bytes; the
// subtype is its character filter. It takes at most min(max_length, 99,
// text_size - 1) characters. A buffer whose text breaks the filter (a digits
// field over a non-digit, a letters field over a digit) is emptied first.
int create_edit_field(int id, int subtype, int x, int y, int w, int h, int max_length, int colour, char* text,
                      int text_size, int font, int x_offset, int y_offset, std::uint32_t flags);
// Any control with all four values 0 (labels among them).
int create_control_plain(int id, int type, int subtype, int x, int y, int w, int h, const char* text, int hot_key,
                         void* picture, int colour, std::uint32_t flags);
