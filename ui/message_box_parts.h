// What the files of the message window share: the record of the open
// window for the box log and the scripted answers of the headless backend.
#pragma once
#include <string>

// Starts the record of a window about to open, under its caption.
void begin_message_box_record(const char* caption);
// The painter adds each text it draws.
void note_message_box_text(const std::string& text);
// The answer that closes the window, as a box answer (ID_YES, ID_NO...).
void note_message_box_answer(int answer);
// The window closes: its record goes to the box log, once.
void record_message_box_closing();
// Lets scripted answers (`answer yes|no|ok`) press the open window's buttons.
void install_message_box_answers();
