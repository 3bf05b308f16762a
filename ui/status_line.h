// The status line of the game screen's bottom panel: one line of text at
// (11, view client height - 23) on the main view, 200 pixels wide.
#pragma once

// Clears the line's box from the save buffer, writes the text and presents
// it at once.
void show_status_text(const char* text);
// Clears the line and presents it.
void clear_status_line();
