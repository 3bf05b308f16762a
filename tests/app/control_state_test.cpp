// Changing controls after creation: hide and show, values and fields, the
// greying around modal windows, and what a missing control or surface gets.
#include <cstring>

#include "app/control_builders.h"
#include "app/control_state.h"
#include "app/interface_images.h"
#include "app/system_metrics.h"
#include "controls_fixture.h"
#include "ui/selection.h"
#include "ui/skill_bar.h"

namespace controls_test {
namespace {

using State = ControlsTest;

// The create calls return the slot they filled, so the asserted slots 1 to 4 are what the direct
// control_table reads below rely on.
TEST_F(State, HideShowAndFieldRules) {
  ASSERT_EQ(create_text_button(5, 100, 100, 2, "Cinq", 255, 0, 0), 1);
  // A drop-down: header, value box, list part.
  ASSERT_EQ(create_control(6, CONTROL_BUTTON, SUBTYPE_DROP_DOWN_HEADER, 10, 10, 0, 0, "", 255,
                           small_button_sheet.data(), 2, 0, 0, 3, 0, 0),
            2);
  // Both parts carry id 0, so the calls below can name them only through the header's id 6; they
  // sit in the two slots right after the header's slot 2.
  ASSERT_EQ(create_control(0, CONTROL_LIST_PART, 4, 40, 10, 60, 20, "", 255, nullptr, 1, 0, 0, 0, 0, 0), 3);
  ASSERT_EQ(create_control(0, CONTROL_LIST_PART, 4, 40, 40, 60, 0, "", 255, nullptr, 1, 0, 0, 0, 0, 0), 4);

  // The count goes 0, 1, 2 and the single show takes it to 1, yet the control is already visible:
  // the count need not fall to zero before a control shows.
  hide_control(100, 5, 0);
  hide_control(100, 5, 0);
  EXPECT_EQ(control_table[1].state, STATE_HIDDEN);
  EXPECT_EQ(control_table[1].hide_count, 2);
  show_control(100, 5, 4);
  EXPECT_EQ(control_table[1].state, STATE_NORMAL);  // shown at once
  EXPECT_EQ(control_table[1].hide_count, 1);

  hide_control(100, 6, 0);
  EXPECT_EQ(control_table[2].state, STATE_NORMAL);  // the header stays
  EXPECT_EQ(control_table[3].state, STATE_HIDDEN);  // its value box goes
  // Part 2 is counted from the header: slot 2 + 2 = 4. Its hide count of 1 afterwards shows that
  // hiding the header had not touched this part.
  hide_list_part(100, 6, 2, 0);
  EXPECT_EQ(control_table[4].state, STATE_HIDDEN);
  EXPECT_EQ(control_table[4].hide_count, 1);

  press_control(100, 5, 4);
  EXPECT_EQ(is_control_pressed(100, 5), 1);
  release_control(100, 5, 4);
  EXPECT_EQ(is_control_pressed(100, 5), 0);
  press_control(100, 5, 4);
  reset_control_state(100, 5, 0);
  EXPECT_EQ(control_table[1].state, STATE_NORMAL);

  set_control_value(100, 5, 42);
  EXPECT_EQ(control_value(100, 5), 42);
  EXPECT_EQ(control_value(100, 4711), -1);
  // 43 characters go in and the first 39 are kept, still zero-terminated.
  set_control_text(100, 5, "0123456789012345678901234567890123456789XYZ");
  EXPECT_EQ(std::strlen(control_table[1].text.data()), 39u);
  set_control_y(100, 5, 30);
  EXPECT_EQ(control_table[1].y, 30);
  set_control_x(100, 5, 12);
  EXPECT_EQ(control_table[1].x, 12);

  ASSERT_EQ(open_window(3, 100, 100, 200, 100), 1);
  const int in_window = create_hot_area(7, 1, 5, 5, 10, 10, 9999, 0);
  // In a floating window y is given below the caption but stored from the top of the window: 30 +
  // 18 = 48. On the main view the 30 set above stayed 30.
  set_control_y(3, 7, 30);
  EXPECT_EQ(control_table[std::size_t(in_window)].y, 48);
  // Ids are looked up per surface, so id 7 of window 3 is not found on surface 100. 0 can mean
  // "none" because the slots handed out start at 1.
  EXPECT_EQ(find_control(3, 7), in_window);
  EXPECT_EQ(find_control(100, 7), 0);
  EXPECT_EQ(control_owner(in_window), 3);
  EXPECT_EQ(control_owner(1), 100);
}

TEST_F(State, MinimumWindowSizesAreRoundedUpPastAMultipleOfEight) {
  cache_system_metrics();
  EXPECT_EQ(system_metrics[plat::SM_CXMIN], 112);
  // An exact multiple still moves up a whole step: 112 is 14 * 8 and becomes 15 * 8 = 120, while
  // 27 goes to 32.
  EXPECT_EQ(min_window_width_rounded, 120);
  EXPECT_EQ(min_window_height_rounded, 32);  // 27
  EXPECT_EQ(caption_height_less_one, 17);
  EXPECT_EQ(caption_height_plus_one, 19);
}

// Greying nests: each modal window takes the controls outside it, and a control comes back only
// when every window that took it has released it, in the state it had before.
TEST_F(State, GreyingGivesBackExactlyWhatItTook) {
  ASSERT_EQ(create_text_button(1, 10, 10, 2, "", 255, 0, 0), 1);
  ASSERT_EQ(create_text_button(2, 10, 40, 2, "", 255, 0, 0), 2);
  ASSERT_EQ(create_radio_button(3, 10, 70, 2, "", 255, 0, 1, 0), 3);
  // A state other than normal, so that a true restore can be told from a plain reset to
  // STATE_NORMAL.
  control_table[3].state = STATE_DOWN;
  hide_control(100, 2, 0);  // hidden by its screen before any modal window

  // Window 10 opens modally, then window 33 over it.
  ASSERT_EQ(open_window(10, 300, 100, 200, 100), 1);
  const int in10 = create_text_button(11, 10, 10, 2, "", 255, 0, 0);
  disable_other_windows(10);
  ASSERT_EQ(open_window(33, 350, 150, 200, 100), 1);
  disable_other_windows(33);
  // Greyed controls carry the same STATE_HIDDEN as hidden ones, so the state alone does not tell
  // which of the two applies.
  for (int s : {1, 2, 3, in10}) EXPECT_EQ(control_table[std::size_t(s)].state, STATE_HIDDEN) << s;

  // While greyed, hide and show change only the state it returns to.
  show_control(100, 2, 4);
  EXPECT_EQ(control_table[2].state, STATE_HIDDEN);
  // Turns the state to return to back to hidden after the show above; without it control 2 would
  // come back visible when window 10 lets go.
  hide_control(100, 2, 0);

  // Only window 33's greying ends here. The button in window 10 was taken by 33 alone and returns;
  // controls 1 to 3 are still held by window 10.
  enable_other_windows(33);
  close_floating_window(33, 0);
  EXPECT_EQ(control_table[std::size_t(in10)].state, STATE_NORMAL);
  for (int s : {1, 2, 3}) EXPECT_EQ(control_table[std::size_t(s)].state, STATE_HIDDEN) << "still greyed " << s;
  // The point lies inside button 1, placed at 10, 10. It hits nothing while the button is greyed
  // and hits slot 1 again, with the mouse unmoved, once window 10 has released it.
  mouse_x = 15;
  mouse_y = 15;
  EXPECT_EQ(hit_test_controls(), 0);

  enable_other_windows(10);
  close_floating_window(10, 0);
  EXPECT_EQ(control_table[1].state, STATE_NORMAL);
  EXPECT_EQ(control_table[2].state, STATE_HIDDEN);  // hidden before: stays hidden
  EXPECT_EQ(control_table[3].state, STATE_DOWN);
  EXPECT_EQ(hit_test_controls(), 1);
  show_control(100, 2, 4);
  EXPECT_EQ(control_table[2].state, STATE_NORMAL);

  // An enable without a disable changes nothing.
  enable_other_windows(5);
  EXPECT_EQ(control_table[1].state, STATE_NORMAL);
  EXPECT_EQ(control_table[2].state, STATE_NORMAL);
}

TEST_F(State, SurfaceRedrawSkipsTheSkillBarUnlessAskedOrAUnitIsSelected) {
  // The ids spread the buttons so that none covers another's test pixel: 11 lands at 80, 21, 12 at
  // 150, 22 and 51 at 80, 61.
  for (int id : {5, 11, 12, 51}) ASSERT_NE(create_text_button(id, 10 + 70 * (id % 10), 10 + id, 2, "", 255, 0, 0), 0);
  skill_button_skills[0] = 200;  // button 11 holds no skill
  skill_button_skills[1] = 3;
  // 199 stands for no selected unit, so at first only the second argument of the redraw can bring
  // the skill bar out.
  selected_unit = 199;
  auto drawn = [](int id) {
    const control_record& c = control_table[std::size_t(find_control(100, id))];
    // 13 is the left tile of a normal text button, 10 + 3, read one pixel inside the corner.
    return view_pixel(c.x + 1, c.y + 1) == 13;
  };
  // Wiping between redraws keeps a button drawn by an earlier pass from counting as drawn by the
  // next.
  auto clear = [] { std::fill(back_buffer, back_buffer + buffer_pixels, std::uint16_t(0x7777)); };
  clear();
  redraw_surface_controls(100, 0);
  EXPECT_TRUE(drawn(5));
  EXPECT_FALSE(drawn(11));
  EXPECT_FALSE(drawn(12));
  EXPECT_FALSE(drawn(51));
  clear();
  // Asking for the bar draws 12 and 51, but 11 stays out because its entry holds no skill.
  redraw_surface_controls(100, 1);
  EXPECT_TRUE(drawn(5));
  EXPECT_FALSE(drawn(11));
  EXPECT_TRUE(drawn(12));
  EXPECT_TRUE(drawn(51));
  clear();
  selected_unit = 2;
  // With a unit selected the bar is drawn although the argument is 0.
  redraw_surface_controls(100, 0);
  EXPECT_TRUE(drawn(12));
  EXPECT_TRUE(drawn(51));
  selected_unit = 199;
  skill_button_skills[1] = 200;
}

TEST_F(State, MissingControlsAndSurfacesChangeNothing) {
  ASSERT_EQ(create_text_button(5, 100, 100, 2, "Cinq", 255, 0, 0), 1);
  const control_record before = control_table[1];
  // Id 5 does exist, on surface 100, so a lookup that strayed to another surface would alter slot
  // 1 and fail the comparisons after the loop.
  for (int surface : {-1, 35, 77, 103, 255, 1 << 20}) {
    EXPECT_EQ(find_control(surface, 5), 0) << surface;
    EXPECT_EQ(control_value(surface, 5), -1) << surface;
    set_control_value(surface, 5, 9);
    set_control_x(surface, 5, 9);
    set_control_y(surface, 5, 9);
    set_control_text(surface, 5, "X");
    hide_control(surface, 5, 0x21);
    show_control(surface, 5, 1);
    EXPECT_EQ(is_control_pressed(surface, 5), 0);
  }
  EXPECT_EQ(control_table[1].x, before.x);
  EXPECT_EQ(control_table[1].y, before.y);
  EXPECT_EQ(control_table[1].value4, before.value4);
  EXPECT_STREQ(control_table[1].text.data(), "Cinq");
  EXPECT_EQ(control_table[1].state, STATE_NORMAL);
  EXPECT_EQ(control_owner(-4), 99);
  // CONTROL_SLOTS is the first index past the table; the owner of a slot outside it is 99, which
  // is no slot's real surface here.
  EXPECT_EQ(control_owner(CONTROL_SLOTS), 99);
  EXPECT_EQ(control_state(CONTROL_SLOTS + 1), 0);
  set_control_state(-1, STATE_DOWN);
  // Both ends of the range index are tried, one below the first and one past the last.
  EXPECT_EQ(find_control_in_range(-1, 5), 0);
  EXPECT_EQ(find_control_in_range(CONTROL_RANGES, 5), 0);
}

}  // namespace
}  // namespace controls_test
