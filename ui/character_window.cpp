/*
 * Opens, draws and runs a floating window that shows one unit on one of four pages. Opening
 * creates the controls and asks for a redraw; the draw handler paints background, portrait and
 * page, saves the surface and then places the buttons. Pressing a tab changes character_page or
 * skills_subpage and redraws, so these two globals decide what the handlers show. Events from
 * other controls go on to the bag code. Outside network play the world is paused on opening and
 * resumed on closing.
 */
#include "ui/character_window.h"

#include <array>

#include "app/call_log.h"
#include "app/control_builders.h"
#include "app/control_input.h"
#include "app/control_state.h"
#include "app/floating_window_lifecycle.h"
#include "app/floating_windows.h"
#include "app/main_windows.h"
#include "app/window_caption.h"
#include "app/window_utils.h"
#include "gfx/pcx.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "net/network.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "resources/string_table.h"
#include "sound/sound_engine.h"
#include "sound/speech_lines.h"
#include "ui/character_pictures.h"
#include "ui/window_arrow.h"
#include "ui/character_window_parts.h"
#include "ui/game_keys.h"
#include "ui/game_screen.h"
#include "ui/help_hotspots.h"
#include "ui/panel_openers.h"
#include "ui/pause_view.h"
#include "view/drag_rectangle.h"
#include "world/settings.h"
#include "world/unit_table.h"

std::uint8_t character_page = 0;
std::uint8_t skills_subpage = 34;
std::int32_t dragged_item = 0;

namespace {

constexpr int window_w = 544, window_h = 384;
constexpr std::int32_t speech_key = 100;
enum : int {
  TAB_BAG = 30,
  TAB_SKILLS = 31,
  TAB_CHARACTERISTICS = 32,
  TAB_ABOUT = 33,
  LIST_KNOWN = 34,
  LIST_LEARN = 35
};

// Fills a callback place of create_floating_window for which this window has no work.
void no_post_draw(int, int) {}

bool pause_key(std::uint32_t key) { return key == 'P' || key == plat::VK_PAUSE || key == plat::VK_SPACE; }

// The three tabs of the other pages, left to right, by page.
const std::array<std::array<int, 3>, 4> tab_rows = {{{TAB_ABOUT, TAB_CHARACTERISTICS, TAB_BAG},
                                                     {TAB_ABOUT, TAB_BAG, TAB_SKILLS},
                                                     {TAB_BAG, TAB_CHARACTERISTICS, TAB_SKILLS},
                                                     {TAB_ABOUT, TAB_CHARACTERISTICS, TAB_SKILLS}}};

// A page number above 3 counts as 1, which keeps the index into tab_rows in range and agrees with
// the default case of draw_character_page_contents.
int shown_page() { return character_page <= 3 ? character_page : 1; }

// String 14005 may name another picture for pages 1 and 2; without that string the built-in file
// is used.
const char* background_of_page() {
  switch (shown_page()) {
    case 3: return ".\\pcx\\big2bag2.pcx";
    case 0: return ".\\pcx\\bigskill.pcx";
    default: {
      const char* s = res::find_string(14005);
      return s != nullptr ? s : ".\\pcx\\big2.pcx";
    }
  }
}

// The tabs stand 98 pixels apart: each is three cells wide, so that a long
// label neither covers the next tab nor runs past the window's edge.
constexpr int tab_cells = 3;

// The four tabs start at 0, 0 because update_character_tabs places them for each page. The two
// list buttons can share one spot since at most one of them is shown at a time.
void create_tab_buttons() {
  create_text_button(TAB_BAG, 0, 0, tab_cells, string_resource(20192), 'g', 0, 0);
  create_text_button(TAB_SKILLS, 0, 0, tab_cells, string_resource(20191), 's', 0, 0);
  create_text_button(TAB_CHARACTERISTICS, 0, 0, tab_cells, string_resource(20193), 'a', 0, 0);
  create_text_button(TAB_ABOUT, 0, 0, tab_cells, string_resource(20190), 'b', 0, 0);
  create_text_button(LIST_KNOWN, 300, 320, 0, string_resource(20194), 'c', 0, 0);
  create_text_button(LIST_LEARN, 300, 320, 0, string_resource(20195), 'i', 0, 0);
}

// Lifts the limit that a left button press puts on the pointer. It must also run when the window
// closes, or the pointer could stay confined after the window is gone.
void release_pointer() { plat::clip_cursor(nullptr); }

// A tab: the page or the list, the window drawn again and presented.
void press_tab(int id) {
  if (id != TAB_ABOUT) stop_sound_key(speech_key);
  // Drawing the skills and characteristics pages records new help spots, so the old ones must go
  // before the redraw. For the other two pages update_character_tabs clears them after drawing.
  if (id == TAB_SKILLS || id == TAB_CHARACTERISTICS || id == LIST_KNOWN || id == LIST_LEARN) clear_help_hotspots();
  switch (id) {
    case TAB_BAG: character_page = 3; break;
    case TAB_SKILLS: character_page = 0; break;
    case TAB_CHARACTERISTICS: character_page = 1; break;
    case TAB_ABOUT: character_page = 2; break;
    // The ids of the list buttons, 34 and 35, are themselves the values of skills_subpage, so they
    // can't be renumbered alone.
    default: skills_subpage = std::uint8_t(id); break;
  }
  if (id == TAB_BAG || id == TAB_CHARACTERISTICS || id == TAB_ABOUT) skills_subpage = LIST_KNOWN;
  redraw_floating_window(character_window_id, 1);
  present_rect(character_window_id, 0, 0, window_w, window_h);
  if (id == TAB_ABOUT && window_unit_valid()) play_man_line(unit_table[std::size_t(character_window_unit)].roster_id);
}

}  // namespace

bool window_unit_valid() { return character_window_unit >= 0 && character_window_unit < unit_slots; }

void open_character_window() {
  note_call("open_character_window", character_window_unit);
  // 199 (nobody) and a boat's 200 + b show no character.
  if (!window_unit_valid() || window_exists(character_window_id) || !floating_windows_can_open()) return;
  // The pause comes before the window is made and has to be undone below if that fails. In network
  // play the world runs on.
  if (network_mode == 0) pause_game_view(character_window_id);
  clear_help_hotspots();
  if (!create_floating_window(character_window_id, string_resource(1002), window_position_x(character_window_id),
                              window_position_y(character_window_id), window_w, window_h, 0, draw_character_window,
                              character_window_command, character_window_mouse, nullptr, no_post_draw, nullptr,
                              plat::STYLE_BORDER | FLOATING_MINIMISE_FLAG)) {
    if (network_mode == 0) resume_game_view(character_window_id);
    return;
  }
  centre_window_on(window_handle(character_window_id), frame_window);
  // The tab buttons must exist before the redraw, because drawing ends by placing and showing
  // them.
  create_tab_buttons();
  skills_subpage = LIST_KNOWN;
  create_bag_controls();
  redraw_floating_window(character_window_id, 0);
  plain_arrow_on(window_handle(character_window_id));
}

void draw_character_window() {
  if (load_pcx_picture(character_window_id, background_of_page(), 0, 0, PCX_NO_PRESENT) != 0)
    draw_window_caption(character_window_id);
  if (shown_page() == 3) draw_give_target_faces(character_window_id);
  if (window_unit_valid())
    draw_hero_picture_at(character_window_id, unit_table[std::size_t(character_window_unit)].roster_id, 48, 63);
  draw_character_window_page(character_window_id);
  // Saved once the page is complete and before the controls are placed, so that bag code can
  // restore the background from it.
  save_surface(character_window_id);
  update_character_tabs();
}

void update_character_tabs() {
  // Everything is hidden first, then the three other tabs are shown; the current page's own tab
  // stays hidden. On page 0 About, Characteristics and Bag stand at x 240, 338 and 436. The loop
  // relies on the ids 30 to 35 being consecutive.
  for (int id = TAB_BAG; id <= LIST_LEARN; ++id) hide_control(character_window_id, id, 0);
  const int page = shown_page();
  constexpr int tab_x[3] = {240, 338, 436};
  for (int i = 0; i < 3; ++i) {
    const int id = tab_rows[std::size_t(page)][std::size_t(i)];
    set_control_x(character_window_id, id, tab_x[i]);
    set_control_y(character_window_id, id, 348);
    show_control(character_window_id, id, 0);
  }
  // Of the two lists only the switch to the other one, on the skills page.
  if (page == 0) show_control(character_window_id, skills_subpage == LIST_LEARN ? LIST_KNOWN : LIST_LEARN, 0);
  if (page == 2 || page == 3) clear_help_hotspots();
  show_bag_controls(page == 3);
}

void character_window_command(int, int user_id, int event) {
  if (event == int(CLOSE_REQUEST_MESSAGE)) {
    close_floating_window(character_window_id, 1);
    stop_sound_key(speech_key);
    release_pointer();
    return;
  }
  // The resume that matches the pause in open_character_window is made here and not on the close
  // request above.
  if (event == int(WINDOW_CLOSING_MESSAGE)) {
    stop_sound_key(speech_key);
    if (network_mode == 0) resume_game_view(character_window_id);
    release_pointer();
    return;
  }
  if (user_id >= TAB_BAG && user_id <= LIST_LEARN) {
    // Other events of these six ids end here and never reach the bag code.
    if (event == 2) press_tab(user_id);
    return;
  }
  bag_control_event(user_id, event);
}

void character_window_mouse(std::uint32_t message, plat::WParam, plat::LParam lparam) {
  if (message == plat::MSG_KEYUP && pause_key(last_key_code)) {
    game_key_command();
    return;
  }
  const int x = plat::lparam_x(lparam), y = plat::lparam_y(lparam);
  switch (message) {
    case plat::MSG_MOUSEMOVE: {
      const bool help = hit_test_help_hotspots(x, help_page_y(1, y));
      const plat::Hcursor cursor = plat::load_cursor(view_instance, help ? 127 : 159);
      plat::set_cursor(cursor);
      // The class cursor is changed as well, since default window handling would otherwise put the
      // class's old cursor back as the pointer moves.
      plat::set_class_cursor(window_handle(character_window_id), cursor);
      return;
    }
    case plat::MSG_LBUTTONDOWN:
      // Keeps a drag inside the window until the button is released or the window closes.
      clip_cursor_to_window_area(window_handle(character_window_id), 0, 0, window_w, window_h);
      return;
    case plat::MSG_LBUTTONUP:
      if (drag_box_active != 0) {
        draw_drag_rectangle(0);
        drag_box_active = 0;
      }
      release_pointer();
      return;
    case plat::MSG_RBUTTONUP: show_hotspot_help(1); return;
    default: return;
  }
}
