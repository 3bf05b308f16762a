#include "platform/file_dialog.h"

#include "platform/backend.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace plat {
namespace {

constexpr const char* prompt_class = "KsnFileNamePrompt";
constexpr std::size_t prompt_max = 259;  // the desktop's path length

struct Prompt {
  std::string label;
  std::string typed;
  std::size_t max_chars = 0;
  bool hidden = false;  // a star shown for each character
  int state = 0;        // 0 typing, 1 taken, -1 cancelled
};
Prompt* g_prompt = nullptr;  // the one open prompt (the GUI thread only)

void show_typed(Hwnd w) {
  if (!g_prompt) return;
  const std::string shown = g_prompt->hidden ? std::string(g_prompt->typed.size(), '*') : g_prompt->typed;
  set_window_text(w, g_prompt->label + ": " + shown + "_");
}

LResult prompt_proc(Hwnd w, std::uint32_t msg, WParam wp, LParam lp) {
  if (g_prompt != nullptr) {
    if (msg == MSG_CHAR) {
      const int ch = int(wp & 0xFF);
      if (ch == VK_RETURN) {
        g_prompt->state = 1;
      } else if (ch == VK_ESCAPE) {
        g_prompt->state = -1;
      } else if (ch == VK_BACK) {
        if (!g_prompt->typed.empty()) g_prompt->typed.pop_back();
      } else if (ch >= 32 && ch != 127 && g_prompt->typed.size() < g_prompt->max_chars) {
        g_prompt->typed.push_back(char(ch));
      }
      show_typed(w);
      return 0;
    }
    if (msg == MSG_CLOSE) {
      g_prompt->state = -1;
      return 0;
    }
  }
  return def_window_proc(w, msg, wp, lp);
}

// The prompt window: the label and what is typed in its caption, until
// Enter (true, with the text) or Escape or a close (false).
bool run_prompt(const std::string& label, const std::string& initial, std::size_t max_chars, std::string* typed,
                bool hidden = false) {
  if (g_prompt != nullptr) return false;  // one at a time
  // Registered on every use: false only means the class is there already
  // (a reset of the layer forgets it).
  WindowClass wc;
  wc.proc = &prompt_proc;
  wc.class_name = prompt_class;
  register_class(wc);
  Prompt prompt;
  prompt.label = label;
  prompt.typed = initial.substr(0, max_chars);
  prompt.max_chars = max_chars;
  prompt.hidden = hidden;
  const int w = 640, h = 40;
  const int x = (get_system_metrics(SM_CXSCREEN) - w) / 2;
  const int y = (get_system_metrics(SM_CYSCREEN) - h) / 2;
  g_prompt = &prompt;
  Hwnd win = create_window(0, prompt_class, "", STYLE_POPUP | STYLE_CAPTION | STYLE_VISIBLE, x, y, w, h, nullptr, 0,
                           nullptr, nullptr);
  if (win == nullptr) {
    g_prompt = nullptr;
    return false;
  }
  show_typed(win);
  Hwnd previous_focus = set_focus(win);
  bool quit = false;
  int quit_code = 0;
  Msg m;
  while (prompt.state == 0) {
    if (!get_message(&m, nullptr, 0, 0)) {
      quit = true;  // handed on to the program's own loop below
      quit_code = int(m.wparam);
      break;
    }
    translate_message(&m);
    dispatch_message(&m);
  }
  g_prompt = nullptr;
  destroy_window(win);
  if (previous_focus != nullptr && is_window(previous_focus)) set_focus(previous_focus);
  if (quit) post_quit_message(quit_code);
  if (prompt.state != 1) return false;
  if (typed) *typed = prompt.typed;
  return true;
}

}  // namespace

bool file_name_prompt(const FileDialogRequest& request, std::string* typed) {
  const std::string label = (request.save ? "Enregistrer " : "Ouvrir ") + request.filter_description;
  const std::string initial = request.initial_name.find('*') == std::string::npos ? request.initial_name : "";
  std::string text;
  if (!run_prompt(label, initial, prompt_max, &text) || text.empty()) return false;
  if (typed) *typed = text;
  return true;
}

bool text_dialog(Hwnd, const std::string& caption, const std::string& label, std::size_t max_chars, std::string* typed,
                 bool hidden) {
  if (platform_config().backend == Backend::headless) return headless_take_text_answer(typed);
  return run_prompt(caption + " - " + label, "", max_chars, typed, hidden);
}

namespace {

// The path a dialog answers for a typed name, empty for none.
std::string dialog_path(const FileDialogRequest& request, std::string path) {
  // A saved file without an extension gets the default one, as the desktop
  // dialog does.
  if (request.save && !request.default_extension.empty()) {
    const std::size_t slash = path.find_last_of("\\/");
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
      path += "." + request.default_extension;
    }
  }
  // The desktop dialogs answer with a full path: a relative answer is taken
  // in the folder the dialog was shown in.
  const bool drive = path.size() >= 2 && path[1] == ':';
  if (path[0] != '/' && !drive) path = resolve_path(path);
  return path;
}

// As the desktop's open dialog: a name that opens no file is named in a box,
// and another is asked for.
bool opens_nothing(const FileDialogRequest& request, const std::string& typed, const std::string& path) {
  if (!request.must_exist || file_exists(path)) return false;
  message_box(request.owner, typed + "\nFichier introuvable.\nV\xE9rifiez que le nom du fichier est correct.",
              "Ouvrir", MB_OK | MB_ICONEXCLAMATION);
  return true;
}

}  // namespace

bool file_name_dialog(const FileDialogRequest& request, std::string* chosen) {
  FileDialogRequest asked = request;
  for (;;) {
    std::string typed;
    if (platform_config().backend == Backend::headless) {
      if (!headless_take_file_answer(&typed) || typed.empty()) return false;
    } else if (!file_name_prompt(asked, &typed)) {
      return false;
    }
    const std::string path = dialog_path(request, typed);
    if (path.empty()) return false;
    if (opens_nothing(request, typed, path)) {
      asked.initial_name = typed;  // the prompt shows it again, to be mended
      continue;
    }
    if (chosen) *chosen = path;
    return true;
  }
}

}  // namespace plat
