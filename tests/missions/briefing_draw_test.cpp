// The full-screen briefing's drawing, by pixels over its map picture: the
// orders text in the area the level's layout gives, the fort's plan with its
// text and room labels, and the characters recommended for the mission under
// the objectives.
#include <algorithm>
#include <cstdio>
#include <set>
#include <vector>

#include "frontend/front_end_fixture.h"
#include "gfx/pcx.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "missions/briefing_tracks.h"
#include "missions/fort_plan_marks.h"
#include "missions/orders_screen.h"
#include "missions/track_editor.h"
#include "net/network.h"
#include "world/base_state.h"
#include "world/level_state.h"
#include "world/unit_codec.h"
#include "world/unit_record.h"
#include "world/unit_table.h"

namespace {

struct box {
  int x0, y0, x1, y1;  // x1 and y1 excluded
  bool holds(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

class BriefingDraw : public FrontEnd {
 protected:
  void SetUp() override {
    start("");
    orders_window = 100;
    track_editor_on = 0;
    network_mode = 0;
    orders_fresh_placement = 0;
    objectives_shown = 0;
    unit_table[0].status = 1;  // no present leader to recommend
  }
  void TearDown() override {
    base_mode = 0;
    base_party_placed = 0;
    objectives_shown = 0;
    FrontEnd::TearDown();
  }
  // The whole surface: the rows below the 600 of the picture too.
  static std::vector<std::uint16_t> view() { return {back_buffer, back_buffer + buffer_pixels}; }
  // The pixels the screen drew over its picture alone.
  static std::vector<bool> drawn_over(const char* picture) {
    load_pcx_picture(100, picture, 0, 0, PCX_KEEP_PALETTE | PCX_NO_PRESENT);
    const std::vector<std::uint16_t> bare = view();
    draw_orders_screen();
    const std::vector<std::uint16_t> drawn = view();
    std::vector<bool> out(bare.size());
    for (std::size_t i = 0; i < bare.size(); ++i) out[i] = bare[i] != drawn[i];
    return out;
  }
  // Every drawn pixel lies in one of the boxes, and each box holds some.
  static ::testing::AssertionResult drawn_only_in(const std::vector<bool>& drawn, const std::vector<box>& boxes) {
    std::vector<int> ink(boxes.size(), 0);
    for (int y = 0; y < buffer_pixels / surface_pitch; ++y)
      for (int x = 0; x < surface_pitch; ++x) {
        if (!drawn[std::size_t(y * surface_pitch + x)]) continue;
        bool inside = false;
        for (std::size_t b = 0; b < boxes.size(); ++b)
          if (boxes[b].holds(x, y)) {
            ++ink[b];
            inside = true;
          }
        if (!inside) return ::testing::AssertionFailure() << "drawn at (" << x << ", " << y << ")";
      }
    for (std::size_t b = 0; b < boxes.size(); ++b)
      if (ink[b] == 0)
        return ::testing::AssertionFailure()
               << "nothing in box " << b << " at (" << boxes[b].x0 << ", " << boxes[b].y0 << ")";
    return ::testing::AssertionSuccess();
  }
  static std::string orders_picture() {
    char name[40];
    std::snprintf(name, sizeof name, ".\\maps\\orders%d.pcx", int(level_number));
    return name;
  }
};

// A level whose map leaves room on the right has its text there; the
// others below the map.
TEST_F(BriefingDraw, TheOrdersTextStandsInTheLevelsArea) {
  struct Case {
    int level;
    box area;
  } cases[] = {{1, {376, 66, 684, 400}}, {6, {134, 396, 672, 600}}};  // 4 pixels for the glyphs' overhang
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    level_number = std::uint8_t(c.level);
    EXPECT_TRUE(drawn_only_in(drawn_over(orders_picture().c_str()), {c.area}));
  }
}

// On the fort the plan shows the fort's text and its five rooms, each label
// starting at its place.
TEST_F(BriefingDraw, TheFortPlanLabelsItsRooms) {
  base_mode = 1;
  base_party_placed = 1;
  level_number = 2;
  std::vector<box> boxes = {{97, 436, 665, 600}};
  for (const fort_plan_label& l : fort_plan_labels) {
    const fort_plan_place at = l.places[fort_plan_full_screen][0];
    boxes.push_back({at.x - 4, at.y, at.x + 300, at.y + 31});  // the tall calligraphic font
  }
  EXPECT_TRUE(drawn_only_in(drawn_over(".\\maps\\orderbrl.pcx"), boxes));
}

// Under the objectives, a joiner of the next mission's party is listed
// under the heading (beside the map on level 1).
TEST_F(BriefingDraw, TheObjectivesListTheRecommendedCharacters) {
  level_number = 1;
  objectives_shown = 1;
  const std::string level_file = "leveldat/level1.lev";
  const std::vector<std::uint8_t> kept = game_folder_->read(level_file);
  ASSERT_GT(kept.size(), 216536u + 7 * 796u);
  std::vector<std::uint8_t> edited = kept;
  unit_record joiner{};
  joiner.status = 0;
  joiner.roster_id = 5;
  joiner.task = 53;
  std::snprintf(joiner.name, sizeof joiner.name, "Joiner");
  encode_unit(joiner, edited.data() + 216536 + 2 * 796);  // slot 3
  game_folder_->write(level_file, edited);
  const std::vector<bool> drawn = drawn_over(orders_picture().c_str());
  game_folder_->write(level_file, kept);
  // The text, the heading at (380, 300) and the one name 30 rows below it.
  EXPECT_TRUE(drawn_only_in(drawn, {{376, 66, 684, 298}, {376, 298, 684, 318}, {376, 328, 684, 348}}));
}

}  // namespace

namespace {

// Below the map (level 6) the heading follows the objectives' one line and a
// full party's names fill the box in columns, on the 800 x 600 screen: none
// of it under the buttons' row or below the picture.
TEST_F(BriefingDraw, ARecommendedPartyBelowTheMapStaysInTheTextBox) {
  level_number = 6;
  objectives_shown = 1;
  ASSERT_EQ(text_file_lines(".\\textfren\\oevel6.txt", 0, 530), 1);
  const std::string level_file = "leveldat/level6.lev";
  const std::vector<std::uint8_t> kept = game_folder_->read(level_file);
  ASSERT_GT(kept.size(), 216536u + 7 * 796u);
  std::vector<std::uint8_t> edited = kept;
  for (int s = 0; s < 7; ++s) {
    unit_record joiner{};
    joiner.status = 0;
    joiner.roster_id = std::uint8_t(5 + s);
    joiner.task = 53;
    std::snprintf(joiner.name, sizeof joiner.name, "Joiner%d", s);
    encode_unit(joiner, edited.data() + 216536 + s * 796);
  }
  game_folder_->write(level_file, edited);
  const std::vector<bool> drawn = drawn_over(orders_picture().c_str());
  game_folder_->write(level_file, kept);
  // The text's line, the heading a blank line under it, five names down the
  // first column from 30 rows under the heading and two in the next.
  EXPECT_TRUE(
      drawn_only_in(drawn, {{134, 396, 672, 414}, {134, 426, 672, 444}, {134, 456, 310, 546}, {314, 456, 490, 486}}));
}

// Every campaign level's orders and objectives stand inside the parchment
// of their picture, in the full-screen briefing and in the "Ordres" window
// of play: the last wrapped line (15 rows apart, glyphs 11 rows high) ends
// above the parchment's lower border.
TEST_F(BriefingDraw, EveryLevelsOrdersFitTheirParchment) {
  struct layout {
    bool window4;
    const char* picture;
  };
  for (const layout& l : {layout{false, ".\\maps\\orders%d.pcx"}, layout{true, ".\\maps\\map%d.pcx"}})
    for (int level = 1; level <= 36; ++level)
      for (const char* text : {".\\textfren\\level%d.txt", ".\\textfren\\oevel%d.txt"}) {
        char picture[40], name[40];
        std::snprintf(picture, sizeof picture, l.picture, level);
        std::snprintf(name, sizeof name, text, level);
        SCOPED_TRACE(name + std::string(l.window4 ? " in the window" : " full screen"));
        const bool beside = map_leaves_room(level);
        const box area = !l.window4                     ? (beside ? box{380, 70, 300, 0} : box{138, 400, 530, 0})
                         : beside                       ? box{350, 55, 180, 0}
                         : (level == 11 || level == 16) ? box{80, 366, 480, 0}
                                                        : box{80, 356, 480, 0};
        ASSERT_TRUE(load_pcx_picture(100, picture, 0, 0, PCX_KEEP_PALETTE | PCX_NO_PRESENT));
        const auto at = [](int x, int y) { return back_buffer[std::size_t(y * surface_pitch + x)]; };
        const int x = area.x0 + 10;  // (x0, y0, wrap width)
        int bottom = area.y0;
        while (bottom + 1 < buffer_pixels / surface_pitch && at(x, bottom + 1) == at(x, area.y0)) ++bottom;
        const int lines = text_file_lines(name, 0, area.x1);
        ASSERT_GT(lines, 0);
        EXPECT_LE(area.y0 + 15 * (lines - 1) + 11, bottom) << lines << " lines";
      }
}

}  // namespace

namespace {

// The ink a text leaves at a place of the full view, drawn alone on black.
std::set<std::pair<int, int>> ink_of(const char* text, int x, int y, int* pen_after) {
  std::fill(back_buffer, back_buffer + buffer_pixels, std::uint16_t(0));
  *pen_after = draw_string(100, text, x, y, 4, 0);
  std::set<std::pair<int, int>> ink;
  for (int py = 0; py < buffer_pixels / surface_pitch; ++py)
    for (int px = 0; px < surface_pitch; ++px)
      if (back_buffer[std::size_t(py * surface_pitch + px)] != 0) ink.insert({px, py});
  return ink;
}

// Some pixel of one set lies on or beside a pixel of the other.
bool touching(const std::set<std::pair<int, int>>& a, const std::set<std::pair<int, int>>& b) {
  for (const auto& [x, y] : a)
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (b.count({x + dx, y + dy})) return true;
  return false;
}

// On the fort's plans, full screen (800 wide) and in window 4 (640 wide),
// of both sides: every room label is written whole (its last letter inside
// the picture, whose edge drops a letter that does not fit), and no label's
// letters touch another label's or the side's flag at any of its places
// (the exits and the fort).
TEST_F(BriefingDraw, TheFortPlansLabelsStandWholeAndApart) {
  const std::vector<std::uint8_t> icons = game_folder_->read("vgk/orders.vgk");
  ASSERT_EQ(icons.size(), std::size_t(briefing_icon_frames) * 625);
  for (int picture : {fort_plan_window4, fort_plan_full_screen})
    for (int side : {0, 1}) {
      SCOPED_TRACE((picture == fort_plan_window4 ? "window 4, side " : "full screen, side ") + std::to_string(side));
      const int width = picture == fort_plan_window4 ? 640 : 800;
      std::vector<std::set<std::pair<int, int>>> labels;
      for (const fort_plan_label& l : fort_plan_labels) {
        const std::string text = string_resource(l.string_id);
        const fort_plan_place at = l.places[picture][side];
        int pen = 0;
        labels.push_back(ink_of(text.c_str(), at.x, at.y, &pen));
        EXPECT_LE(pen - glyph_width(text.back(), 4) + 20, width) << text << " cut at the edge";
        EXPECT_FALSE(labels.back().empty()) << text;
      }
      for (std::size_t a = 0; a < labels.size(); ++a)
        for (std::size_t b = a + 1; b < labels.size(); ++b)
          EXPECT_FALSE(touching(labels[a], labels[b])) << "labels " << a << " and " << b;
      // The flag's three frames, waving at each of its places.
      const int first_frame = (side == 1 ? TRACK_FRENCH_FLAG : TRACK_BRITISH_FLAG) - 1;
      for (int k = 0; k < 5; ++k) {
        const fort_plan_place f = fort_flag_places[picture][side][k];
        std::set<std::pair<int, int>> flag;
        for (int frame = first_frame; frame < first_frame + 3; ++frame)
          for (int y = 0; y < 25; ++y)
            for (int x = 0; x < 25; ++x)
              if (icons[std::size_t(frame * 625 + y * 25 + x)] != 0) flag.insert({f.x + x, f.y + y});
        for (std::size_t a = 0; a < labels.size(); ++a) {
          EXPECT_FALSE(touching(labels[a], flag)) << "label " << a << " over the flag at place " << k;
        }
      }
    }
}

}  // namespace
