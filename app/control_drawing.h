// What a control looks like: draw_control paints one control of the table
// over what its owner's surface holds, by type, subtype, state, colour and
// flags.
#pragma once

// flags 0x1: present the control's rectangle afterwards.
void draw_control(int slot, int flags);
// The centred caption of a text button, one pixel lower while pressed.
void draw_button_caption(int slot);
// The box of an edit field: mode 1 being typed into, 2 idle.
void draw_edit_box(int slot, int mode);
