// Start and end of the platform layer, and its settings. Settings come from
// the environment so that tests and the run script can steer a program:
//   KSN_BACKEND   sdl (default) or headless
//   KSN_SCRIPT    headless input script (one command a line, see headless.h)
//   KSN_BOX_LOG   file that gets one line per message box shown:
//                 caption TAB text TAB answer (ok, yes, no, cancel)
//   KSN_DESKTOP   virtual desktop size, "WxH" (default 1024x768)
//   KSN_DISPLAY   "palette" or "highcolour" (default: palette for the
//                 256-colour program, high colour otherwise)
//   KSN_REGISTRY  registry file (default under the XDG configuration folder)
//   KSN_INSTALL   the install folder that "X:\KSN" paths map to
//   KSN_COMPUTERNAME  overrides the computer name
#pragma once
#include <string>
#include "platform/types.h"

namespace plat {

enum class Backend { sdl, headless };
enum class DisplayKind { high_colour, palette };

struct PlatformConfig {
  Backend backend = Backend::sdl;
  DisplayKind display = DisplayKind::high_colour;
  int desktop_width = 1024;
  int desktop_height = 768;
  std::string script_path;  // headless script, empty for none
  std::string refused;      // why the environment cannot be used (an unknown KSN_BACKEND), empty when it can
};

// Reads the environment into a configuration; palette_program selects the
// default display kind.
PlatformConfig config_from_environment(bool palette_program);
// Starts the layer (window manager, display, input). False, after a line
// on the error output saying why, when the backend cannot start: no display
// for SDL, a headless run without a script it can read (nothing could ever
// end it), a configuration refused.
bool platform_init(const PlatformConfig& cfg);
void platform_shutdown();
const PlatformConfig& platform_config();

// The program's arguments joined by single blanks (the command line behind
// the program name).
std::string join_command_line(int argc, char** argv);

}  // namespace plat
