// The spoken lines of scripted events: line n is the wave
// ".\waves\IDS<n>.wav" played once on the speech group; when it cannot play,
// or while subtitles are on, string-table text n is shown in the message
// window under title text m.
#pragma once

// `name` fills a "%s" of the text (the hero's name); `kind` is the message
// kind the text opens (10, or 40 for the locked gate).
void speak_line(int text_id, int title_id, const char* name = nullptr, int kind = 10);
// Text n under title m in the message window (kind 10), never spoken.
void show_line_text(int text_id, int title_id, const char* name = nullptr, int kind = 10);
