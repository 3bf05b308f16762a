#include "platform/file_dialog.h"

#include <cstdio>

#include "platform/backend.h"
#include "platform/files.h"
#include "platform/headless.h"

namespace plat {

bool file_name_dialog(const FileDialogRequest& request, std::string* chosen) {
  std::string path;
  if (platform_config().backend == Backend::headless) {
    if (!headless_take_file_answer(&path) || path.empty()) return false;
  } else {
    std::fprintf(stderr, "ksn: file-name dialog (%s) not available in this window backend; cancelled\n",
                 request.filter_description.c_str());
    return false;
  }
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
  if (path.empty()) return false;
  if (request.must_exist && !file_exists(path)) return false;
  if (chosen) *chosen = path;
  return true;
}

}  // namespace plat
