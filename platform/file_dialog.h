// The developer's file-name dialogs. The headless backend answers with the
// script's next `file` line; the window backend shows a one-line prompt of
// the layer's own: the path is typed into a small window whose caption shows
// it, Enter takes it, Escape or closing the window cancels.
#pragma once
#include <string>
#include "platform/types.h"

namespace plat {

struct FileDialogRequest {
  Hwnd owner = nullptr;
  bool save = false;               // save dialog (else open)
  std::string filter_description;  // "Saved Game (*.SAV)"
  std::string filter_pattern;      // "*.SAV"
  std::string initial_name;        // "*.sav"
  std::string default_extension;   // "sav" for saving, empty for none
  bool must_exist = false;         // an open dialog offers only existing files
};

// True with the chosen path (as given, resolved like any game path), false
// when cancelled.
bool file_name_dialog(const FileDialogRequest& request, std::string* chosen);
// The window backend's prompt (also usable headless, fed by key lines).
bool file_name_prompt(const FileDialogRequest& request, std::string* typed);

// A one-line text asked of the player: the window backend shows the same
// prompt with the caption and the label (at most max_chars typed; Enter
// takes it, Escape or closing cancels; a hidden text shows a star for each
// character); the headless backend answers with the script's next `text`
// line, and a `text` line without a text, or no line at all, cancels. True
// with the text typed.
bool text_dialog(Hwnd owner, const std::string& caption, const std::string& label, std::size_t max_chars,
                 std::string* typed, bool hidden = false);

}  // namespace plat
