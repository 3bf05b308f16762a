// Calls handed to the GUI thread from other threads. Every message loop of
// the GUI thread runs them (the program's, the message boxes', the move and
// size loop, dialogs), in the order they were posted, outside any lock of
// the poster's.
#pragma once

namespace plat {

using GuiCall = void (*)(void* user);
// Thread-safe; false when fn is null.
bool post_gui_call(GuiCall fn, void* user);
// Drops the calls of fn posted and not yet run.
void cancel_gui_calls(GuiCall fn);

namespace wm {
// Runs the calls posted so far (GUI thread; the message queue calls it).
void run_gui_calls();
void reset_gui_calls();
}  // namespace wm

}  // namespace plat
