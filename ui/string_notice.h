// A notice of the message window (kind 10) whose text and title are
// string-table entries.
#pragma once

// Copies string text_id into message_text and title_id into message_title
// (empty for an unknown id) and opens message kind 10.
void show_string_notice(int text_id, int title_id);
