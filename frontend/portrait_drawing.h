// Portraits of the heroes on the front-end screens: the 54 x 60 portrait,
// the 62 x 68 wooden frame behind it (".\vgk\woodbck2.vgk", read by the
// screen that opens) and the selection mark over the picked one.
#pragma once

// Reads the wooden frame; 1 when read.
int load_wood_frame();
void draw_wood_frame(int x, int y);           // the frame's top-left corner
void draw_portrait(int frame, int x, int y);  // a frame of the portrait sheet
void draw_selection_mark(int x, int y);
// One 54 x 60 picture read on its own (3240 bytes).
void draw_portrait_picture(const unsigned char* picture, int x, int y);
