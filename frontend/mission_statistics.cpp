// The statistics screen: the side's flag runs up (won) or down (lost) its
// pole, then the counts, their points, the scores and the duration appear.
#include <array>
#include <cstdio>
#include <string>

#include "app/call_log.h"
#include "app/control_builders.h"
#include "app/control_state.h"
#include "app/control_table.h"
#include "app/data_files.h"
#include "app/floating_window_lifecycle.h"
#include "app/folders.h"
#include "app/main_windows.h"
#include "frontend/campaign_state.h"
#include "frontend/front_end_screen.h"
#include "frontend/hall_of_fame.h"
#include "frontend/intro.h"
#include "frontend/menu_windows.h"
#include "frontend/mission_result.h"
#include "frontend/score_counters.h"
#include "frontend/title_screen.h"
#include "gfx/blitters.h"
#include "gfx/pcx.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "missions/base_raids.h"
#include "missions/fort_level.h"
#include "missions/mission_clock.h"
#include "missions/orders_screen.h"
#include "missions/tutorial_state.h"
#include "net/network.h"
#include "resources/cp1252.h"
#include "sound/sound_engine.h"
#include "ui/game_screen.h"
#include "ui/mission_end.h"
#include "ui/skill_bar_redraw.h"
#include "world/begin_play.h"
#include "world/game_options.h"
#include "world/level_start.h"
#include "world/level_state.h"
#include "world/save_stream.h"

// Top edge of the flag in pixels, moving between 270 at the foot and 70 at the head: upwards after
// a win, downwards after a loss.
std::int16_t flag_y = 270;
std::uint8_t flag_frame = 0;
std::uint8_t flag_arrived = 0;
std::uint8_t statistics_score_added = 0;

namespace {

constexpr int ok_button = 50, restart_button = 51, load_button = 53;
constexpr int flag_x = 155, flag_w = 180, flag_h = 152;
constexpr std::uint32_t flag_frame_bytes = flag_w * flag_h;
// The way of 200 pixels divides evenly by the step: 25 moves, one every second tick, so about 50
// ticks from end to end.
constexpr int top = 70, bottom = 270, step_pixels = 8;
constexpr std::int32_t squeak_key = 101;
constexpr int label_x = 430, value_x = 670;

std::array<std::uint8_t, flag_frame_bytes> flag_pixels{};
std::int8_t flag_step = 1;
std::uint32_t flag_ticks = 0;

bool won() { return mission_result == 0; }
const char* flag_file() { return end_screen_side() == 1 ? ".\\vgk\\flaganfr.vgk" : ".\\vgk\\flaganbr.vgk"; }
void read_flag_frame(int frame) {
  read_data_record(flag_file(), flag_pixels.data(), flag_frame_bytes, std::uint32_t(frame));
}
void stop_squeak() { stop_sound_key(squeak_key); }

void redraw_buttons() {
  redraw_control_by_id(100, ok_button, 1);
  if (!won()) {
    redraw_control_by_id(100, load_button, 1);
    redraw_control_by_id(100, restart_button, 1);
  }
}

const char* side_name(int side) { return text_of(side == 1 ? 20090 : 20089); }

// The count lines: counter, its label (with a side's name or none).
struct count_line {
  // Index into score_counters[0] and argument of the score functions; 4 is left out of the table
  // because the bonus has a line without a product.
  int category;
  // Used as a printf format when side is 0 or 1, so such a label must hold exactly one %s.
  const char* label;
  int side;  // 0 the enemy's name, 1 the own side's, -1 none
};
constexpr std::array<count_line, 5> count_lines = {{
    {0, res::cp1252_literal<"%s Personnages Tués">.bytes, 0},
    {1, res::cp1252_literal<"%s Subordonnés Tués">.bytes, 0},
    {2, res::cp1252_literal<"%s Alliés Vivants">.bytes, 1},
    {3, res::cp1252_literal<"%s Subordonnés Vivants">.bytes, 1},
    {5, res::cp1252_literal<"Objets Trouvés">.bytes, -1},
}};

void draw_count_lines() {
  const int own = end_screen_side();
  // Five rows 30 pixels apart, 160 to 280, leave y at 310 for the bonus; the score lines start at
  // 340, so a sixth row would run into them.
  int y = 160;
  char text[96];
  for (const count_line& line : count_lines) {
    const char* name = line.side == 0 ? side_name(1 - own) : side_name(own);
    if (line.side < 0) std::snprintf(text, sizeof text, "%s", line.label);
    else std::snprintf(text, sizeof text, line.label, name);
    draw_string(100, text, label_x, y, 0, 0);
    const int points = score_category(line.category);
    // A counter of 3 with weight 50 and 150 points reads 3x50=150; no points read as a plain 0.
    if (points == 0) std::snprintf(text, sizeof text, "0");
    else
      std::snprintf(text, sizeof text, "%dx%d=%d", int(score_counters[0][std::size_t(line.category)]),
                    int(score_weight(line.category)), points);
    draw_string(100, text, value_x, y, 0, 0);
    y += 30;
  }
  draw_string(100, "Bonus", label_x, y, 0, 0);
  std::snprintf(text, sizeof text, "%d", int(score_category(4)));
  draw_string(100, text, value_x, y, 0, 0);
}

void draw_duration() {
  const double elapsed = mission_elapsed_seconds;
  // Cut to whole seconds, with nothing below zero: 3725.9 gives 3725, hence 1 hour and (3725 -
  // 3600) / 60 = 2 minutes, the rest dropped.
  const long long seconds = elapsed > 0 ? (long long)elapsed : 0;
  const long long hours = seconds / 3600, minutes = (seconds - hours * 3600) / 60;
  char text[128];
  std::snprintf(text, sizeof text, text_of(20115), int(hours), int(minutes));
  draw_string(100, text, label_x, 420, 0, 0);
}

// A lost fort ends the campaign even after a won mission; otherwise it takes a win, on level 19
// for side 0 or on level 37 for side 1.
bool campaign_over() {
  if (fort_lost == 1) return true;
  if (!won()) return false;
  const int side = local_side();
  return (level_number == 19 && side == 0) || (level_number == 37 && side == 1);
}

void next_step() {
  stop_squeak();
  reset_score_counters();
  // Tested before the campaign's end, so a single mission, a tutorial or end code 99 goes to the
  // title without a hall of fame entry.
  if (single_mission_mode != 0 || mission_end_code == 99 || tutorial_mode != 0) {
    show_title_screen();
    if (network_mode != 0) shutdown_network();
    return;
  }
  if (campaign_over()) {
    if (play_ending_movie() == 0) {
      add_hall_of_fame_entry(player_name, local_side(), level_number,
                             std::int32_t(mission_score()) + mission_score_total);
      open_hall_of_fame();
    }
    return;
  }
  if (level_number == 11 || level_number == 12) {
    open_orders_screen(100, 1);
    return;
  }
  setup_base_level();
}

// The level again from its start snapshot; without one nothing changes.
void restart_level() {
  if (load_restart_snapshot() != 1) return;
  stop_squeak();
  show_busy_cursor();
  begin_play(0);
  redraw_skill_bar(1);
  show_front_end_cursor();  // the wait is over
}

void load_another_game() {
  stop_squeak();
  if (developer_mode != 2) {
    open_save_slot_window(0);
    return;
  }
  if (!load_game_dialog(0)) return;
  stop_squeak();
  // Read after the load: this screen had set it to STATISTICS_SCREEN, so ORDERS_SCREEN here comes
  // from the loading.
  if (screen_mode == ORDERS_SCREEN) {
    open_orders_screen(100, 1);
  } else {
    begin_play(0);
    redraw_skill_bar(1);
  }
  enable_other_windows(10);
  close_floating_window(10, 0);
}

// OK before the flag has arrived: it arrives at once.
void skip_flag() {
  // The flag is wiped at its old place first, because the animation step only restores the strip
  // round the new flag_y.
  restore_rect(100, flag_x, flag_y - 4, flag_w, flag_h + 4, 0);
  present_rect(100, flag_x, flag_y - 4, flag_w, flag_h + 4);
  // With the end position set beforehand, the next call finds the flag there whether or not its
  // tick is one that draws.
  flag_y = std::int16_t(won() ? top : bottom);
  animate_statistics_flag();
  redraw_buttons();
  stop_squeak();
}

}  // namespace

void open_mission_statistics() {
  note_call("open_mission_statistics");
  flag_arrived = 0;
  statistics_score_added = 0;
  flag_frame = 0;
  flag_step = 1;
  flag_ticks = 0;
  screen_mode = STATISTICS_SCREEN;
  // The painting, the input and the animation share flag_arrived, reset above, and flag_y, which
  // must be set below before the first redraw.
  install_main_view_handlers(paint_mission_statistics, mission_statistics_input, end_screen_mouse,
                             animate_statistics_flag, no_screen_post_draw);
  read_flag_frame(0);
  if (won()) {
    flag_y = bottom;
    create_text_button(ok_button, 690, 545, 0, text_of(20149), 'o', 0, 0x40000000);
  } else {
    flag_y = top;
    create_text_button(ok_button, 690, 545, 0, text_of(35), 'o', 0, 0x40000000);
    if (tutorial_mode == 0) {
      create_text_button(load_button, -10, 0, 0, text_of(20325), 'l', 0, 0x1000);
      create_text_button(restart_button, -10, 0, 0, text_of(20085), 'm', 0, 0x1000);
    }
  }
  redraw_main_view(1);
  if (effects_enabled) play_sound(".\\fx\\squeak.wav", squeak_key, squeak_key, 1);
}

void animate_statistics_flag() {
  ++flag_ticks;
  if (flag_ticks % 2 == 0) {
    // The turn is decided before the step, giving 0 1 2 3 4 3 2 1 0 and keeping the frame within 0
    // to 4.
    if (flag_frame >= 4) flag_step = -1;
    if (flag_frame <= 0) flag_step = 1;
    flag_frame = std::uint8_t(flag_frame + flag_step);
    read_flag_frame(flag_frame);
    // The strip covers the flag before and after the move: at 270 rising, rows 262 to 431 are
    // restored, the old flag fills 270 to 421 and the new one 262 to 413.
    restore_rect(100, flag_x, flag_y - step_pixels, flag_w, flag_h + 18, 0);
    if (won() && flag_y > top) flag_y = std::int16_t(flag_y - step_pixels);
    if (!won() && flag_y < bottom) flag_y = std::int16_t(flag_y + step_pixels);
    blit_frame8(100, 0, flag_x, flag_y, flag_w, flag_h, flag_pixels.data());
    present_rect(100, flag_x, flag_y - step_pixels, flag_w, flag_h + 18);
  }
  const bool there = won() ? flag_y <= top : flag_y >= bottom;
  // Runs once per opening: the mark is set before the redraw, since the painting reads it to
  // choose the results page, and the buttons are drawn again over that picture.
  if (there && flag_arrived == 0) {
    flag_arrived = 1;
    flag_y = std::int16_t(won() ? top : bottom);
    redraw_main_view(1);
    redraw_buttons();
    stop_squeak();
  }
}

void paint_mission_statistics() {
  if (flag_arrived == 0) {
    // Saved without the flag, so that restore_rect can wipe each old flag from the view.
    load_pcx_picture(100, ".\\pcx\\flagsfin.pcx", 0, 0, 0x14);
    save_surface(100);
    return;
  }
  load_pcx_picture(100, ".\\pcx\\flagscor.pcx", 0, 0, 0x14);
  draw_string_centred(100, text_of(won() ? 20081 : 20082), 571, 120, 4, 0);
  // In the fort the counts and the duration are left out and the two score lines move up to 190
  // and 230.
  const bool fort = base_mode != 0;
  if (!fort) draw_count_lines();
  const std::int16_t score = mission_score();
  // Counted once, at the first full drawing: later redraws show the same.
  if (statistics_score_added == 0) {
    statistics_score_added = 1;
    mission_score_total += score;
  }
  draw_string(100, text_of(20107), label_x, fort ? 190 : 340, 0, 0);
  draw_string(100, format_score(score).c_str(), value_x, fort ? 190 : 340, 0, 0);
  draw_string(100, text_of(20111), label_x, fort ? 230 : 380, 0, 0);
  draw_string(100, format_score(mission_score_total).c_str(), value_x, fort ? 230 : 380, 0, 0);
  if (!fort) draw_duration();
  save_surface(100);
}

void mission_statistics_input(int, int id, int event) {
  if (event != 2) return;
  switch (id) {
    case ok_button:
      // While the flag moves, OK only ends its run; leaving the screen takes another press.
      if (flag_arrived == 0) skip_flag();
      else next_step();
      return;
    case restart_button:
      if (!won() && tutorial_mode == 0) restart_level();
      return;
    case load_button:
      if (!won() && tutorial_mode == 0) load_another_game();
      return;
    default: return;
  }
}
