/*
 * Fills the message window's text and title from the string table first and opens the window last.
 */
#include "ui/string_notice.h"

#include "resources/string_table.h"
#include "ui/message_window.h"

void show_string_notice(int text_id, int title_id) {
  const char* text = res::find_string(text_id);
  const char* title = res::find_string(title_id);
  set_message_text(text ? text : "");
  set_message_title(title ? title : "");
  show_message_box(10);
}
