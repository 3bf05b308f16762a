// A notice told to the player: the wave named after its string
// (".\waves\IDS<text>.wav"), or its text under a title in the message window
// when the wave cannot play or subtitles are on.
#pragma once

void say_notice(int text_id, int title_id);
