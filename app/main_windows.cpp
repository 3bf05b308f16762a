/*
 * Runs the frame window, the MDI client in it and the main view in that, turning their system
 * messages into control, menu, scrolling and timer calls. The procedures put pointer and key state
 * into shared globals, mostly before passing a message on. A full screen installs its handlers
 * here, and redraws and timer ticks go through them. A sizing request for the main view is rounded
 * to cells, re-creates the back buffers and on the game screen enters that screen again.
 * Activation locks or unlocks memory blocks, sprites and map planes, and closing asks first.
 */
#include "app/main_windows.h"

#include <cstdio>

#include "app/control_input.h"
#include "app/control_keys.h"
#include "app/control_state.h"
#include "app/control_table.h"
#include "app/error_boxes.h"
#include "app/exit_marker.h"
#include "app/floating_window_lifecycle.h"
#include "app/floating_windows.h"
#include "app/folders.h"
#include "app/memory_blocks.h"
#include "app/modal_loop.h"
#include "app/popup_menu.h"
#include "app/startup.h"
#include "app/system_metrics.h"
#include "app/window_utils.h"
#include "gfx/palette.h"
#include "gfx/surfaces.h"
#include "gfx/view_extent.h"
#include "net/network.h"
#include "platform/help.h"
#include "resources/string_table.h"
#include "sound/sound_engine.h"
#include "frontend/intro.h"
#include "ui/game_screen.h"
#include "ui/message_window.h"
#include "view/drag_rectangle.h"
#include "view/night_lighting_hooks.h"
#include "view/unit_sprite_sets.h"
#include "view/scroll_position.h"
#include "view/view_geometry.h"
#include "view/view_scrolling.h"
#include "world/map_planes.h"
#include "world/settings.h"

using namespace plat;

Hwnd frame_window = nullptr;
Hwnd mdi_client_window = nullptr;
Hwnd main_view_window = nullptr;
Hdc window_dc = nullptr;

std::int32_t game_area_width = 800;
std::int32_t game_area_height = 600;
// The size the back buffers were last made for. Accepted widths start at 638, so the initial 0
// makes the first accepted request build them.
std::int32_t applied_client_width = 0;
std::int32_t applied_client_height = 0;
std::int32_t view_client_width = 800;
std::int32_t view_client_height = 600;

std::int32_t app_active = 1;
std::uint8_t quitting = 0;
std::int32_t animation_enabled = 0;
std::int32_t game_running = 0;
std::uint32_t last_key_code = 0;
std::int32_t mouse_x = 0, mouse_y = 0;
std::int32_t last_click_x = 0, last_click_y = 0;
std::uint8_t shift_flag = 0, control_flag = 0;
// Lets one request through main_view_sizing that its flags would otherwise have turned away;
// cleared on use.
std::uint8_t force_next_sizing = 0;
std::uint8_t startup_running = 0;
std::uint8_t close_held = 0;
Hinstance view_instance = nullptr;
Rect frame_client_rect{};
// The desktop size at the last erase of the MDI client. Starting at 0, it makes the first erase
// maximise the frame.
std::int32_t wallpaper_width = 0, wallpaper_height = 0;
std::uint8_t erase_after_window_paint = 0;
char frame_class_name[64] = "";
char main_view_class_name[64] = "";
// Receives what mdi_client_proc does not answer itself, so it has to be set before that procedure
// gets messages.
WndProc previous_mdi_client_proc = nullptr;

handler_set current_handlers;
handler_set main_view_handlers;

namespace {
// Windows uses the low four bits of a system command itself; SC_MOUSEMENU is 0xF090, so this
// matches one variant of it.
constexpr std::uint32_t SC_MOUSEMENU_CLICK = 0xF093;
constexpr unsigned HELP_CONTENTS = 3;

bool on_game_screen() { return screen_mode == GAME_SCREEN; }

// The developer lines of a mouse move: the tile code under the pointer, or
// a network game's corrupt-message notice, into the text buffer.
void diagnostic_text() {
  if (text_buffer == nullptr) return;
  if (tile_number_display != 0) {
    const int zoom = view_zoom_in_use();
    // The zoom is the width of a cell in pixels: at 50, scroll_x 10 and pointer x 120 give column
    // 10 + 2 = 12. The sum is done in 64 bits, and cell_in_map checks it before the plane is read.
    const std::int64_t cell = std::int64_t(scroll_y + mouse_y / zoom) * map_width + scroll_x + mouse_x / zoom;
    if (tile_plane != nullptr && mouse_x >= 0 && mouse_y >= 0 && cell_in_map(cell))
      std::snprintf(text_buffer, text_buffer_size, "Tile number = %d", int(tile_plane[cell]));
  } else if (corrupt_message_flag != 0 && network_mode != 0) {
    std::snprintf(text_buffer, text_buffer_size, "%s",
                  own_machine_index == 0 ? "Corrupt Message On Master." : "Corrupt Message On Slave.");
  }
}

// Reads the cursor itself because non-client messages carry screen coordinates, while edge
// scrolling here works with those of the given window.
void pointer_to_scroll_position(Hwnd window) {
  Point p{};
  get_cursor_pos(&p);
  screen_to_client(window, &p);
  scroll_pointer_x = p.x;
  scroll_pointer_y = p.y;
}

// Presents w x h of the back buffer, or on the game screen at 2x and 4x
// stretches its top-left half or quarter over the view.
void present_view(int surface, int w, int h, int client_w, int client_h, bool strips) {
  if (!on_game_screen() || view_zoom_in_use() == 25) {
    present_rect(surface, 0, 0, w, h);
    return;
  }
  // At zoom 50 a view 600 wide is filled from 300 pixels of the buffer, at the larger zoom from
  // 150.
  const int divisor = view_zoom_in_use() == 50 ? 2 : 4;
  // The stretch fills just the view's rectangle, so a full repaint brings the 38 pixels at the
  // right and bottom edges over unscaled.
  if (strips) {
    present_rect(surface, client_w - 38, 0, 38, client_h);
    present_rect(surface, 0, client_h - 38, client_w, 38);
  }
  stretch_blt(window_dc, 0, 0, view_width, view_height, back_buffer_dc, 0, 0, view_width / divisor,
              view_height / divisor, ROP_SRCCOPY);
}

int border_metric(Hwnd window, bool horizontal) {
  const bool sizing = (std::uint32_t(get_window_long(window, WL_STYLE)) & STYLE_THICKFRAME) != 0;
  if (horizontal) return system_metrics[std::size_t(sizing ? SM_CXFRAME : SM_CXBORDER)];
  return system_metrics[std::size_t(sizing ? SM_CYFRAME : SM_CYBORDER)];
}

// The proposed size less the game area, cut to whole cells, plus the area;
// never below the area.
int cell_rounded(int proposed, int area) {
  // With an area of 638, a proposed 800 gives 162 / 25 = 6 cells, so 150 + 638 = 788. A proposed
  // 600 rounds to 613, which is below the area, and 638 is returned.
  int size = (proposed - area) / 25 * 25 + area;
  return size < area ? area : size;
}
}  // namespace

// Resets the view's range of controls, so a screen must create its controls after this call. The
// set is stored twice: current_handlers may later give way to a floating window's set, while
// main_view_handlers still serves redraw_main_view.
void install_main_view_handlers(DrawHandler draw, ControlEventHandler control_event, InputHandler input,
                                TimerHandler timer, PostDrawHandler post_draw) {
  current_owner_kind = OWNER_MAIN_VIEW;
  new_control_window = 100;
  const control_slot_range& range = control_ranges[MAIN_VIEW_RANGE];
  reset_controls(range.first, range.end);
  const handler_set set{input, control_event, draw, post_draw, timer};
  current_handlers = set;
  main_view_handlers = set;
  current_range_first = range.first;
  current_range_end = range.end;
}

void redraw_main_view(int flags) {
  // A floating window may have been current, so owner and range are set back to the main view
  // before its routines draw.
  current_owner_kind = OWNER_MAIN_VIEW;
  current_range_first = control_ranges[MAIN_VIEW_RANGE].first;
  current_range_end = control_ranges[MAIN_VIEW_RANGE].end;
  if (main_view_handlers.draw != nullptr) main_view_handlers.draw();
  redraw_control(0, 4);
  if (main_view_handlers.post_draw != nullptr) main_view_handlers.post_draw(0, 4);
  // Drawn after the screen, its controls and post_draw, so that an open menu lies on top of them.
  // Up to here the work is in the buffer; bit 0 of the flags decides whether it is shown.
  draw_popup_menu(4);
  if ((flags & 1) != 0) {
    const bool game = on_game_screen();
    present_view(surface_main_view, game ? view_width : view_client_width, game ? view_height : view_client_height,
                 view_client_width, view_client_height, false);
  }
  save_return_range();
}

void stop_timer_handler() {
  // The timer entry stays non-null if it was so, and a null one stays null. The copy in
  // main_view_handlers keeps its timer.
  if (current_handlers.timer != nullptr) current_handlers.timer = empty_handler;
}

int register_window_classes(Hinstance instance) {
  // One record serves three registrations, so a field not set again carries over: the floating
  // windows take style and background from the main view. A failure shows its message and leaves
  // the later classes unregistered.
  WindowClass wc;
  wc.icon = 122;
  wc.cursor = load_cursor(nullptr, 32512);
  wc.instance = instance;

  wc.style = CLASS_VREDRAW | CLASS_HREDRAW;
  wc.proc = frame_window_proc;
  wc.window_extra = 0;
  wc.background = 12 + 1;  // application workspace
  wc.class_name = frame_class_name;
  char text[260];
  if (!register_class(wc)) {
    res::load_string(20374, text, int(sizeof text));
    error_box(text);
    return 0;
  }
  wc.style = CLASS_BYTEALIGNCLIENT | CLASS_DBLCLKS | CLASS_VREDRAW | CLASS_HREDRAW;
  wc.proc = main_view_proc;
  wc.background = 5 + 1;  // window colour
  wc.class_name = main_view_class_name;
  if (!register_class(wc)) {
    res::load_string(20375, text, int(sizeof text));
    error_box(text);
    return 0;
  }
  wc.proc = floating_window_proc;
  wc.window_extra = 2;  // the window id
  wc.class_name = "fp";
  if (!register_class(wc)) {
    res::load_string(20376, text, int(sizeof text));
    error_box(text);
    return 0;
  }
  return 1;
}

void interface_timer_tick() {
  // Stops the whole tick, network polling included, as confirm_quit does while its box is open.
  if (animation_enabled == 0) return;
  // On the game screen the screen's own timer needs a game speed above 1. Floating windows, button
  // repeat and hovering go on without it.
  if (current_handlers.timer != nullptr && (!on_game_screen() || game_speed > 1)) current_handlers.timer();
  floating_windows_tick();
  repeat_pressed_button(MSG_TIMER, 0);
  if (hover_pending != 0) hover_delay_step(8);
  if (receive_polling != 0) receive_network_messages();
}

// Rewrites the proposed position in place. The result is 1 when the request is passed over or its
// size is already applied, and 0 after a new size has been worked through.
int main_view_sizing(WindowPos* pos) {
  pos->flags |= SWP_NOZORDER;
  const int border_w = border_metric(main_view_window, true);
  const int border_h = border_metric(main_view_window, false);
  if (force_next_sizing != 0) {
    force_next_sizing = 0;
  } else if ((pos->flags & (SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE)) != 0) {
    return 1;
  }
  if (on_game_screen()) {
    pos->x = 0;
    pos->y = 0;
    game_area_width = 638;
    game_area_height = system_metrics[SM_CXSCREEN] > 800 ? 534 : 459;
  } else {
    game_area_width = 800;
    game_area_height = 600;
  }
  const int width = cell_rounded(pos->cx, game_area_width);
  int height = cell_rounded(pos->cy, game_area_height);
  // The cap keeps a small map's view inside the map; with no map loaded
  // (height 0) it would make the view negative, so it applies only to a map.
  if (map_height > 0 && !(map_height - 2 > view_rows)) {
    // A map 24 rows high gives 584. The cap follows the rounding and may therefore go below the
    // game area's minimum height.
    const int cap = map_height * 25 - 16;
    if (height > cap) height = cap;
  }
  // The position holds the outer size, so a border is added on both sides: 788 with borders of 4
  // becomes 796.
  pos->cx = width + 2 * border_w;
  pos->cy = height + 2 * border_h;
  // The buffers already fit, so they are kept. The game screen still works out its extent and
  // layout again, as these can change without a new size.
  if (width == applied_client_width && height == applied_client_height) {
    if (on_game_screen()) {
      compute_view_extent();
      apply_stored_view_size = 0;
      size_main_window();
    }
    return 1;
  }
  cache_system_metrics();
  view_client_width = width;
  view_client_height = height;
  // The buffers' size is recorded only with buffers of that size. After a
  // failed re-creation the old pair keeps its own size, the drawing stays
  // inside it, and the applied size is left so that the next request retries.
  int pitch = 800, rows = 600;
  if (on_game_screen()) {
    // Goes to the next multiple of 8 above the size, even from an exact one: 788 gives 792 and 800
    // gives 808.
    pitch = width / 8 * 8 + 8;
    rows = height / 8 * 8 + 8;
  }
  if (resize_back_buffers(pitch, rows) != 0) {
    applied_client_width = width;
    applied_client_height = height;
  }
  popup_bounds_left = 10;
  popup_bounds_top = 10;
  // Taken from the buffers in use and not from the request, so after a failed re-creation menus
  // still stay inside the old ones.
  popup_bounds_right = surface_pitch - 48;
  popup_bounds_bottom = buffer_height - 44;
  if (on_game_screen()) {
    compute_view_extent();
#if !KSN_PALETTE8
    load_light_mask(view_cols, view_rows);
#endif
    apply_stored_view_size = 0;
    enter_game_screen();
  }
  return 0;
}

void quit_application() {
  clip_cursor(nullptr);
  write_exit_marker_closed();
  // Set before the frame is destroyed, because losing activation on the way out would otherwise
  // minimise the frame and pause the game.
  quitting = 1;
  save_settings();
  shutdown_application();
  // Comes last: the frame's destroy message posts the quit message that ends the message loop.
  destroy_window(frame_window);
}

void confirm_quit() {
  // Holds the interface timer while the box is open. An answer other than 1 starts it again; after
  // quitting it stays off.
  animation_enabled = 0;
  show_message_box(25);
  if (quit_answer == 1) {
    quit_application();
  } else {
    animation_enabled = 1;
  }
}

// The two halves mirror each other: what is locked or loaded on activation is unlocked on
// deactivation. A new resource of this kind needs a step in both.
void application_activation(std::int32_t active) {
  app_active = active;
  if (active != 0) {
    if (music_restart != 0) play_mode_music();
    send_message(frame_window, MSG_SYSCOMMAND, SC_RESTORE, 0);
    set_focus(main_view_window);
    lock_memory_blocks();
    load_unit_sprites();
#if !KSN_PALETTE8
    light_module_activate();
#endif
    lock_map_planes();
    commit_edit_field();
    clip_cursor(nullptr);
    custom_cursor_set = 0;
    return;
  }
  stop_sound_key(MUSIC_KEY);
  if (quitting == 0) {
    send_message(frame_window, MSG_SYSCOMMAND, SC_MINIMIZE, 0);
    if (on_game_screen() && game_running != 0) {
      // Set for the length of the pause call alone, so that a pause from losing activation can be
      // told from others. The pause runs before the unlocking below, while the data is still
      // locked.
      deactivation_pause = 1;
      pause_game(1);
      deactivation_pause = 0;
    }
  }
  unlock_memory_blocks();
  unlock_unit_sprites();
#if !KSN_PALETTE8
  light_module_deactivate();
#endif
  unlock_map_planes();
}

LResult main_view_proc(Hwnd hwnd, std::uint32_t msg, WParam wparam, LParam lparam) {
  // While a modal loop runs, messages for other windows go to its filter first. An answer other
  // than -1 is final; -1 lets the message go on as usual.
  if (modal_loop_running() && hwnd != modal_window_handle()) {
    const LResult answer = modal_filter(hwnd, msg, wparam, lparam);
    if (answer != -1) return answer;
  }
  switch (msg) {
    case MSG_CREATE: {
      const auto* cs = reinterpret_cast<const CreateStruct*>(lparam);
      view_instance = cs != nullptr ? cs->instance : instance_handle;
      centre_window_on(hwnd, get_desktop_window());
      return 0;
    }
    case MSG_PAINT: {
      PaintStruct ps;
      // Needed although the drawing does not use ps: the pair marks the window as painted, and
      // without it the system would keep sending paint messages.
      begin_paint(hwnd, &ps);
      Rect client{};
      get_client_rect(hwnd, &client);
      present_view(surface_main_view_present, client.width(), client.height(), client.width(), client.height(), true);
      end_paint(hwnd, &ps);
      return 0;
    }
    case MSG_ERASEBKGND:
      // A one-time answer of 1 tells the system that the background is done. Nothing is erased
      // here in either case.
      if (erase_after_window_paint != 0) {
        erase_after_window_paint = 0;
        return 1;
      }
      return 0;
    case MSG_GETMINMAXINFO: return 0;
    case MSG_WINDOWPOSCHANGING: return main_view_sizing(reinterpret_cast<WindowPos*>(lparam));
    case MSG_NCMOUSEMOVE: {
      Point p{};
      // The message gives screen coordinates. Converting the cursor position puts the same kind of
      // values into the globals as a move over the client area, so edge scrolling goes on over the
      // border.
      get_cursor_pos(&p);
      screen_to_client(hwnd, &p);
      mouse_x = p.x;
      mouse_y = p.y;
      scroll_pointer_x = p.x;
      scroll_pointer_y = p.y;
      custom_cursor_set = 0;
      if (on_game_screen()) update_edge_scroll();
      return 0;
    }
    case MSG_NCLBUTTONDOWN:
      // While the game is paused, presses on the caption and borders are swallowed, so the view
      // cannot be moved or closed with them.
      if (game_paused != 0) return 0;
      if (wparam == WParam(HT_CLOSE) && popup_menu_open != 0) {
        close_popup_menu();
        reset_control_state(100, popup_owner_control, 17);
      }
      return def_mdi_child_proc(hwnd, msg, wparam, lparam);
    case MSG_NCLBUTTONUP: return 0;
    case MSG_KEYDOWN:
      last_key_code = std::uint32_t(wparam);
      if (popup_menu_open != 0) popup_menu_input(msg, wparam, lparam);
      else handle_key_down(msg, last_key_code, lparam);
      // Called after the menu or the controls have had the key, and also when the menu took it.
      show_chat_on_key(last_key_code);
      return 0;
    case MSG_KEYUP:
      // Bit 0x8000 means that the key is held now. The flags are set for handle_key_up and cleared
      // after it, so they do not describe the keyboard at other times.
      shift_flag = (get_key_state(VK_SHIFT) & 0x8000) != 0 ? 1 : 0;
      control_flag = (get_key_state(VK_CONTROL) & 0x8000) != 0 ? 1 : 0;
      last_key_code = std::uint32_t(wparam);
      if (wparam == WParam(VK_F1)) {
        open_help(game_folder + "\\KSN.hlp", HELP_CONTENTS);
        return 0;
      }
      handle_key_up(last_key_code);
      shift_flag = 0;
      control_flag = 0;
      return 0;
    case MSG_SYSCHAR: last_key_code = std::uint32_t(wparam); return 0;
    case MSG_SYSCOMMAND:
      if (wparam == SC_MOUSEMENU_CLICK && popup_menu_open != 0) {
        reset_control_state(100, popup_owner_control, 17);
        close_popup_menu();
      }
      return def_mdi_child_proc(hwnd, msg, wparam, lparam);
    case MSG_TIMER: interface_timer_tick(); return 0;
    case MSG_MOUSEMOVE: {
      if (repeat_running != 0) repeat_pressed_button(msg, wparam);
      mouse_x = lparam_x(lparam);
      mouse_y = lparam_y(lparam);
      scroll_pointer_x = mouse_x;
      scroll_pointer_y = mouse_y;
      // During key scrolling the pointer's place is still recorded above, but neither menu,
      // controls nor edge scrolling react to it.
      if (key_scroll_active != 0) return 0;
      diagnostic_text();
      // An open menu takes the move in place of the controls, so nothing under it reacts to the
      // pointer.
      if (popup_menu_open != 0) popup_menu_input(msg, wparam, lparam);
      else dispatch_control_mouse(msg, wparam, lparam);
      if (on_game_screen()) {
        // Pulling a selection box with the left button replaces edge scrolling for that move.
        if ((wparam & MK_LBUTTON) != 0 && drag_box_active != 0) draw_drag_rectangle(1);
        else update_edge_scroll();
      }
      release_button_outside(wparam);
      return 0;
    }
    case MSG_LBUTTONDOWN:
      // A press on the open menu is the menu's alone: no control under it is pressed.
      if (popup_menu_open != 0 && popup_menu_input(msg, wparam, lparam) != 0) return 0;
      repeat_pressed_button(msg, wparam);
      dispatch_control_mouse(msg, wparam, lparam);
      return 0;
    case MSG_LBUTTONUP:
      // Taken from the message, so it tells the state at the release itself; the flag is valid
      // during this handling and cleared at its end.
      shift_flag = (wparam & MK_SHIFT) != 0 ? 1 : 0;
      window_button_down = 0;
      mouse_x = last_click_x = lparam_x(lparam);
      mouse_y = last_click_y = lparam_y(lparam);
      repeat_pressed_button(msg, wparam);
      if (popup_menu_open != 0) popup_menu_input(msg, wparam, lparam);
      else dispatch_control_mouse(msg, wparam, lparam);
      release_held_button();
      shift_flag = 0;
      return 0;
    case MSG_LBUTTONDBLCLK:
      mouse_x = last_click_x = lparam_x(lparam);
      mouse_y = last_click_y = lparam_y(lparam);
      dispatch_control_mouse(msg, wparam, lparam);
      return 0;
    case MSG_RBUTTONDOWN:
    case MSG_RBUTTONUP: dispatch_control_mouse(msg, wparam, lparam); return 0;
    case MSG_MCINOTIFY: end_movie(); return def_mdi_child_proc(hwnd, msg, wparam, lparam);
    // The timer tick fetches network messages as well while receive_polling is set.
    case MSG_USER + 307: receive_network_messages(); return def_mdi_child_proc(hwnd, msg, wparam, lparam);
    default: return def_mdi_child_proc(hwnd, msg, wparam, lparam);
  }
}

LResult frame_window_proc(Hwnd hwnd, std::uint32_t msg, WParam wparam, LParam lparam) {
  switch (msg) {
    case MSG_CREATE: {
      ClientCreateStruct ccs;
      ccs.window_menu = nullptr;
      ccs.first_child_id = 0;
      char mdi_class[64];
      // The text names the window class; when it is missing the system's own name for an MDI
      // client is used, since without that window no view can be placed.
      if (res::load_string(20372, mdi_class, int(sizeof mdi_class)) == 0)
        std::snprintf(mdi_class, sizeof mdi_class, "MDICLIENT");
      mdi_client_window = create_window(0, mdi_class, "",
                                        STYLE_CHILD | STYLE_VISIBLE | STYLE_CLIPCHILDREN | STYLE_MDI_ALLCHILDSTYLES, 0,
                                        0, 0, 0, hwnd, 1, instance_handle, &ccs);
      return 0;
    }
    case MSG_DESTROY: post_quit_message(0); return 0;
    case MSG_CLOSE:
      // During start-up the frame is not yet shown: a close request (from a
      // nested loop of a start-up box) waits until start-up has returned.
      if (startup_running != 0) {
        close_held = 1;
        return 0;
      }
      confirm_quit();
      return 0;
    case MSG_ACTIVATEAPP: application_activation(std::int32_t(wparam)); return 0;
    case MSG_NCHITTEST: {
      const LResult hit = def_window_proc(hwnd, msg, wparam, lparam);
      // The frame's caption counts as no place at all, so the frame cannot be dragged by it or
      // resized with a double click.
      if (hit == HT_CAPTION) return HT_NOWHERE;
      return def_frame_proc(hwnd, mdi_client_window, msg, wparam, lparam);
    }
    case MSG_KEYDOWN: return 0;
    case MSG_NCMOUSEMOVE:
      pointer_to_scroll_position(mdi_client_window);
      if (on_game_screen()) update_edge_scroll();
      return def_frame_proc(hwnd, mdi_client_window, msg, wparam, lparam);
    case MSG_PALETTECHANGED:
      // This window caused the change itself; selecting the palette again in reply could start an
      // endless exchange of such messages.
      if (reinterpret_cast<Hwnd>(wparam) == hwnd) return 1;
      // The wallpaper's pixels were chosen among the colours shown when it
      // was last painted (a movie's, when its palette came in meanwhile):
      // it is painted again in the colours now shown, before they are.
      // The fade's steps darken it as it is.
      if (palette_fading == 0 && mdi_client_window != nullptr) {
        invalidate_rect(mdi_client_window, nullptr, true);
        update_window(mdi_client_window);
      }
      [[fallthrough]];
    case MSG_QUERYNEWPALETTE: {
      const int changed = select_palette(window_dc, game_palette, 0);
      // Repaints just when selecting the palette changed something, which avoids flicker when the
      // colours are already right.
      if (changed != 0) invalidate_rect(hwnd, nullptr, true);
      return changed;
    }
    default: return def_frame_proc(hwnd, mdi_client_window, msg, wparam, lparam);
  }
}

LResult mdi_client_proc(Hwnd hwnd, std::uint32_t msg, WParam wparam, LParam lparam) {
  switch (msg) {
    case MSG_ERASEBKGND: {
      Rect desktop{};
      get_client_rect(get_desktop_window(), &desktop);
      if (desktop.width() != wallpaper_width || desktop.height() != wallpaper_height) {
        // Stored before the frame is maximised: that call can bring another erase, which then
        // finds the sizes equal and does not maximise again.
        wallpaper_width = desktop.width();
        wallpaper_height = desktop.height();
        show_window(frame_window, SHOW_MAXIMIZED);
      }
      Hdc dc = reinterpret_cast<Hdc>(wparam);
      Hdc tile = window_front_dc(0);
      if (dc != nullptr && tile != nullptr) {
        // The loops run to the quotient inclusive to cover the remainder: a width of 800 gives 3,
        // and tiles 0 to 3 reach 1024 pixels.
        for (int row = 0; row <= wallpaper_height / 256; ++row)
          for (int col = 0; col <= wallpaper_width / 256; ++col)
            bit_blt(dc, col * 256, row * 256, 256, 256, tile, 0, 0, ROP_SRCCOPY);
      }
      // Tells the system that the background is done, so the class's own brush does not paint over
      // the tiles.
      return 1;
    }
    case MSG_WINDOWPOSCHANGING: get_client_rect(frame_window, &frame_client_rect); break;
    case MSG_KEYDOWN: return 0;
    case MSG_MOUSEMOVE:
      // Relative to the MDI client here, whereas the main view's procedure stores positions
      // relative to itself.
      mouse_x = lparam_x(lparam);
      mouse_y = lparam_y(lparam);
      if (key_scroll_active != 0) return 0;
      release_button_outside(wparam);
      [[fallthrough]];
    case MSG_NCMOUSEMOVE:
      pointer_to_scroll_position(hwnd);
      if (on_game_screen()) update_edge_scroll();
      break;
    case MSG_LBUTTONUP:
      // A button pressed in the view may be released out here; without these steps it would stay
      // held and go on repeating.
      window_button_down = 0;
      repeat_pressed_button(msg, wparam);
      release_held_button();
      break;
    default: break;
  }
  return call_window_proc(previous_mdi_client_proc, hwnd, msg, wparam, lparam);
}
