// A notice told to the player: the wave named after its string
// (".\waves\IDS<text>.wav"), or its text under a title in the message window
// when the wave cannot play or subtitles are on.
#pragma once

void say_notice(int text_id, int title_id);
// The same with a wave of its own (null: the text is always shown) and the
// text string filled with up to two names (each "%s" of it in turn).
void say_formatted_notice(const char* wave, int text_id, int title_id, const char* first = "",
                          const char* second = "");
