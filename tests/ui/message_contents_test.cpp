// What the message window shows: the caller's text wrapped, the files a
// kind chooses, the joining unit's text and portrait, and subjects from
// damaged saves that show nothing.
#include <algorithm>
#include <cstring>
#include <vector>

#include "gfx/text.h"
#include "messages_fixture.h"
#include "missions/tutorial_state.h"
#include "world/caves.h"
#include "world/level_state.h"
#include "world/unit_table.h"

namespace {

// The words of a generated text file, as the window logs what it drew.
std::string words_of(const char* name) { return text_file_words((std::string(".\\textfren\\") + name).c_str()); }

std::vector<std::uint16_t> window_pixels() {
  const std::uint16_t* bits = window_bits(message_window_id);
  const std::size_t n = std::size_t(surface_width(message_window_id)) * std::size_t(surface_height(message_window_id));
  return std::vector<std::uint16_t>(bits, bits + n);
}

struct box {
  int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
};

// Where two pictures of the window differ.
box differences(const std::vector<std::uint16_t>& a, const std::vector<std::uint16_t>& b, int w) {
  box r;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (a[i] == b[i]) continue;
    const int x = int(i % std::size_t(w)), y = int(i / std::size_t(w));
    r.x0 = std::min(r.x0, x);
    r.y0 = std::min(r.y0, y);
    r.x1 = std::max(r.x1, x);
    r.y1 = std::max(r.y1, y);
  }
  return r;
}

TEST_F(MessageWindow, TheCallersTextWrapsAt350) {
  set_message_title("Nouvelles");
  set_message_text(
      "Un message assez long pour passer a la ligne deux fois au moins, car la fenetre "
      "coupe ses lignes a trois cent cinquante points de large.");
  const std::string text = message_text;
  set_message_text("");
  ASSERT_EQ(show_message_box(10), 1);
  const std::vector<std::uint16_t> empty = window_pixels();
  close_message();
  set_message_text(text.c_str());
  ASSERT_EQ(show_message_box(10), 1);
  // Drawn from (20, 18) on two lines: the line breaks at the first space
  // once it is 350 wide.
  const box drawn = differences(empty, window_pixels(), surface_width(message_window_id));
  EXPECT_GE(drawn.x0, 20);
  EXPECT_GE(drawn.y0, 18);
  EXPECT_GE(drawn.y1 - drawn.y0, 15);
  const std::string wrapped = message_text;
  const std::size_t brk = wrapped.find('~');
  ASSERT_NE(brk, std::string::npos);
  EXPECT_GE(text_width(wrapped.substr(0, brk).c_str(), 0), 350);
  EXPECT_LT(text_width(wrapped.substr(0, wrapped.rfind(' ', brk - 1)).c_str(), 0), 350);
  EXPECT_LE(drawn.x1, 20 + text_width(wrapped.substr(0, brk).c_str(), 0) + 4);  // a glyph may overhang its advance
  close_message();
  EXPECT_EQ(last_logged().caption, "Nouvelles");
  EXPECT_EQ(last_logged().text, text);
  // Texts longer than the buffer are cut.
  const std::string long_text(1000, 'a');
  set_message_text(long_text.c_str());
  EXPECT_EQ(std::strlen(message_text), std::size_t(message_text_size - 1));
  set_message_title(long_text.c_str());
  EXPECT_EQ(std::strlen(message_title), std::size_t(message_text_size - 1));
  ASSERT_EQ(show_message_box(40), 1);
  EXPECT_EQ(caption().size(), 49u);
}

struct cave_case {
  const char* name;
  int underground, origin, level;
  const char* file;
};

TEST_F(MessageWindow, TheCaveTextByWhereTheUnitStands) {
  const cave_case cases[] = {
      {"leaving the cave", 1, 24, 15, "caveout.txt"}, {"leaving the cave from a trap door", 1, 19, 5, "caveout.txt"},
      {"a cave entrance", 0, 24, 15, "cave.txt"},     {"the waterfall", 0, 19, 15, "waterfal.txt"},
      {"a trap door", 0, 19, 5, "trapdoor.txt"},
  };
  const std::uint8_t level_before = std::uint8_t(level_number);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    underground = std::uint8_t(c.underground);
    cave_prompt_kind = std::uint8_t(c.origin);
    level_number = c.level;
    ASSERT_EQ(show_message_box(20), 1);
    close_message();
    EXPECT_EQ(last_logged().text, words_of(c.file));
  }
  underground = 0;
  level_number = level_before;
}

TEST_F(MessageWindow, AJoiningUnitsTextAndPortrait) {
  unit_record& u = unit_table[7];
  const unit_record saved = u;
  std::memset(u.name, 0, sizeof u.name);
  std::memcpy(u.name, "Tamaqua", 7);
  u.roster_id = 9;
  u.inside_state = 0;
  prompt_subject = joined_unit = 7;
  ASSERT_EQ(show_message_box(21), 1);
  // The portrait of roster id 9 at (33, 37) under the 18 rows of the
  // caption, 54 x 60: another roster id paints its ground in another colour.
  const int w = surface_width(message_window_id);
  const std::uint16_t face = window_bits(message_window_id)[59 * w + 37];
  close_message();
  EXPECT_EQ(last_logged().text, words_of("pickup9.txt"));
  u.roster_id = 10;
  ASSERT_EQ(show_message_box(21), 1);
  EXPECT_NE(window_bits(message_window_id)[59 * w + 37], face);
  close_message();
  // A copy playing under a roster hero's name (roster id 100, as the side's
  // hero plays on level 4) shows that hero's portrait; without a hero's
  // name, none.
  const std::uint16_t empty = [&] {
    u.roster_id = 200;
    show_message_box(21);
    const std::uint16_t p = window_bits(message_window_id)[59 * w + 37];
    close_message();
    return p;
  }();
  ASSERT_NE(face, empty);
  for (const auto& [name, roster] : {std::pair{text_of(20397 + 9), 100}, {std::string("Tamaqua"), 100}}) {
    SCOPED_TRACE(name);
    std::memset(u.name, 0, sizeof u.name);
    std::memcpy(u.name, name.data(), name.size());
    u.roster_id = std::uint8_t(roster);
    ASSERT_EQ(show_message_box(21), 1);
    EXPECT_EQ(window_bits(message_window_id)[59 * w + 37], name == "Tamaqua" ? empty : face);
    close_message();
  }
  u.roster_id = 9;
  // In a building: the traitor's text.
  u.inside_state = 1;
  ASSERT_EQ(show_message_box(21), 1);
  close_message();
  EXPECT_EQ(last_logged().text, words_of("traitor.txt"));
  u.inside_state = 0;
  // Reopened after the subject was used for something else: its own unit.
  prompt_subject = 3;
  ASSERT_EQ(show_message_box(21), 1);
  EXPECT_EQ(prompt_subject, 7);
  close_message();
  // The tutorial: slots 1 and 6 read their lessons at every joining step,
  // and complete only the steps that wait for them (4 and 15); slot 7
  // shows the portrait only.
  tutorial_mode = 1;
  for (int step : {4, 8, 9, 11, 13, 15})
    for (int slot : {1, 6}) {
      SCOPED_TRACE("step " + std::to_string(step) + ", slot " + std::to_string(slot));
      tutorial_step = std::uint8_t(step);
      tutorial_step_done = 0;
      prompt_subject = joined_unit = std::uint8_t(slot);
      ASSERT_EQ(show_message_box(21), 1);
      close_message();
      EXPECT_EQ(last_logged().text, words_of(slot == 1 ? "tut5.txt" : "tut15a.txt"));
      EXPECT_EQ(tutorial_step_done, step == 4 || step == 15 ? 1 : 0);
    }
  tutorial_step = 4;
  tutorial_step_done = 0;
  prompt_subject = joined_unit = 7;
  ASSERT_EQ(show_message_box(21), 1);
  close_message();
  EXPECT_EQ(last_logged().text, "");
  tutorial_mode = 0;
  tutorial_step = 0;
  // Subjects and roster ids from damaged saves show nothing of theirs.
  for (int subject : {150, 199, 255}) {
    SCOPED_TRACE(subject);
    prompt_subject = joined_unit = std::uint8_t(subject);
    ASSERT_EQ(show_message_box(21), 1);
    close_message();
    EXPECT_EQ(last_logged().text, "");
  }
  prompt_subject = joined_unit = 7;
  for (int roster : {63, 99, 255}) {
    SCOPED_TRACE(roster);
    u.roster_id = std::uint8_t(roster);
    ASSERT_EQ(show_message_box(21), 1);
    close_message();
  }
  u = saved;
}

TEST_F(MessageWindow, NumberedFilesOfUnknownKindsAndHelp) {
  // Help texts by their number; one naming no file draws nothing.
  for (int index : {0, 3, 250}) {
    SCOPED_TRACE(index);
    help_index = index;
    ASSERT_EQ(show_message_box(601), 1);
    close_message();
  }
  help_index = 0;
  ASSERT_EQ(show_message_box(5), 1);
  close_message();
  EXPECT_EQ(last_logged().text, words_of("help0.txt"));
  // The quit question's own text.
  plat::headless_answer_box(plat::ID_NO);
  show_message_box(25);
  EXPECT_EQ(last_logged().text, words_of("exitgame.txt"));
}

}  // namespace
