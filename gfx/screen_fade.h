// The screen's fade to black before a change of screen: the view and the
// open floating windows darkened step by step. Each program has its own form
// (16-bit pixels here; the 256-colour program's darkens its palette).
#pragma once

void fade_out_screen();
