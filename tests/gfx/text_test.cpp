#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/folders.h"
#include "app/memory_blocks.h"
#include "gfx/text.h"
#include "gfx_fixture.h"
#include "glyph_ink.h"
#include "platform/files.h"
#include "resources/string_table.h"
#include "box_recorder.h"
#include "temp_folder.h"
#include "tools/art/graphics.h"
#include "ui/message_window.h"
#include "world/level_start.h"

namespace {

glyph_ink first_ink(const gen::bytes& sheet, int code, int cell_w = 16, int cell_h = 16) {
  return first_glyph_ink(sheet.data(), code, cell_w, cell_h);
}

// Generated sheets: font 0 in index 245, font 1 in 12, font 2 in 240, calig in 200.
class Text : public ::testing::Test {
 protected:
  void SetUp() override {
    font16_glyphs = f0.data();
    red16_glyphs = f1.data();
    stfont16_glyphs = f2.data();
    calig_glyphs = f4.data();
    set_test_colours();
    help_hotspot_next = 0;
    help_hotspots.fill({});
    hotspot_recording_off = 0;
  }
  void TearDown() override { font16_glyphs = red16_glyphs = stfont16_glyphs = calig_glyphs = nullptr; }
  gen::bytes f0 = gen::font_sheet(16, 16, 0, 245), f1 = gen::font_sheet(16, 16, 1, 12),
             f2 = gen::font_sheet(16, 16, 2, 240), f4 = gen::font_sheet(20, 31, 4, 200);
};

TEST_F(Text, LineBreaksByFont) {
  FakeView view;
  for (auto [font, second_y] : {std::pair{0, 35}, {2, 32}, {4, 51}, {1, 35}, {16, 35}}) {
    draw_text(100, "ab~cd", 10, 20, font);
    // The last glyph drawn is 'd' on the second line, after 'c'.
    EXPECT_EQ(glyph_position.y, second_y) << font;
    EXPECT_EQ(glyph_position.x, 10 + glyph_width('c', font)) << font;
  }
  // A marker right after a break is drawn as a glyph, a 131 is still skipped.
  const int end = draw_text(100, "~~x", 0, 0, 0);
  EXPECT_EQ(end, glyph_width('~', 0) + glyph_width('x', 0));
  EXPECT_EQ(draw_text(100, "~\x83x", 0, 0, 0), glyph_width('x', 0));
}

TEST_F(Text, GlyphsArePaintedThroughTheColourTable) {
  FakeView view;
  draw_text(100, "A", 30, 40, 0);
  const glyph_ink a = first_ink(f0, 'A');
  EXPECT_EQ(view.at(30 + a.x, 40 + a.y), 0x100 + 245);
  EXPECT_EQ(view.at(30 + a.x, 40 + a.y - 1), 0x1234);
  draw_text(100, "A", 60, 40, 4);
  const glyph_ink big = first_ink(f4, 'A', 20, 31);
  EXPECT_EQ(view.at(60 + big.x, 40 + big.y), 0x100 + 200);
}

TEST_F(Text, HighlightSwitchesToFontOneAndRecordsAHotSpot) {
  FakeView view;
  const char* text = "^Sant\xe9:^ bien";
  const int x_after_word = 10 + text_width("Sant\xe9:", 0);
  draw_text(100, text, 10, 20, 0);
  EXPECT_EQ(help_hotspot_next, 1);
  EXPECT_EQ(help_hotspots[0].x0, 10);
  EXPECT_EQ(help_hotspots[0].y, 20);
  EXPECT_EQ(help_hotspots[0].x1, x_after_word);
  EXPECT_EQ(help_hotspots[0].y1, 46);
  const glyph_ink s_ink = first_ink(f1, 'S'), b_ink = first_ink(f1, 'b');
  EXPECT_EQ(view.at(10 + s_ink.x, 20 + s_ink.y), 0x100 + 12);  // 'S' in font 1
  // "bien" after the span stays in font 1.
  EXPECT_EQ(view.at(x_after_word + 5 + b_ink.x, 20 + b_ink.y), 0x100 + 12);

  hotspot_recording_off = 1;
  draw_text(100, text, 10, 100, 0);
  EXPECT_EQ(help_hotspot_next, 1);
  hotspot_recording_off = 0;
  for (int i = 0; i < 30; ++i) draw_text(100, "^a^", i, 200, 0);
  EXPECT_EQ(help_hotspot_next, 1);
  EXPECT_EQ(help_hotspots[0].x0, 29);  // the 31st overwrote entry 0
  EXPECT_EQ(help_hotspots[0].y, 200);
}

TEST_F(Text, DescendersMoveLeftInFontZeroOnly) {
  FakeView view;
  draw_text(100, "ag", 0, 0, 0);
  EXPECT_EQ(glyph_position.x, glyph_width('a', 0) - 2);
  draw_text(100, "ag", 0, 0, 2);
  EXPECT_EQ(glyph_position.x, glyph_width('a', 2));
  EXPECT_EQ(draw_text(100, "ap", 0, 0, 0), 6 - 2 + 8);
}

TEST_F(Text, MeasuredAndDrawnWidths) {
  FakeView view;
  EXPECT_EQ(text_width("a b", 0), 17);
  EXPECT_EQ(draw_text(100, "a b", 0, 0, 0), 17);
  EXPECT_EQ(text_width("a b", 4), 33);
  EXPECT_EQ(draw_text(100, "a b", 0, 0, 4), 20);
  EXPECT_EQ(draw_text(100,
                      "a\x83\x83"
                      "b",
                      0, 0, 0),
            12);
  // Accented letters are in the tables.
  EXPECT_EQ(glyph_width(0xE9, 0), 6);
  EXPECT_EQ(glyph_width(0xC9, 4), 11);
  EXPECT_EQ(glyph_width('W', 2), 12);
  EXPECT_EQ(glyph_width('a', 5), 20);
  EXPECT_EQ(glyph_width('a', 3), 0);
  EXPECT_EQ(number_width(-12, 0), text_width("-12", 0));
}

TEST_F(Text, GreyedFontKeepsEvenPixels) {
  FakeView view(64, 32, 64, 32, 0);
  gen::bytes solid(255 * 256, 9);
  font16_glyphs = solid.data();
  glyph_position = {3, 4, 33};
  blit_glyph16(100, 0, 16);
  for (int r = 0; r < 16; ++r)
    for (int c = 0; c < 16; ++c) ASSERT_EQ(view.at(3 + c, 4 + r), ((r + c) % 2 == 0) ? 0x109 : 0) << r << "," << c;
  // flags 0x10 greys on the main view only.
  FakeView v2(64, 32, 64, 32, 0);
  draw_string(100, "A", 0, 0, 0, 0x10);
  EXPECT_EQ(v2.at(1, 0), 0);
  EXPECT_EQ(v2.at(0, 0), 0x109);
  FakeWindow win(5, 40, 40, 0);
  draw_string(5, "A", 0, 0, 0, 0x11);  // not greyed, below the caption
  EXPECT_EQ(win.at(1, 18), 0x109);
}

TEST_F(Text, GlyphsCrossingAnEdgeAreLeftOut) {
  FakeView view(64, 32, 64, 32);
  const glyph_ink a = first_ink(f0, 'A');
  EXPECT_EQ(draw_text(100, "AAAAAAAAAAAA", 0, 0, 0), 12 * 8);
  EXPECT_EQ(view.at(48 + a.x, a.y), 0x100 + 245);  // the 7th cell fits at 48 .. 63
  EXPECT_EQ(view.at(56 + a.x, a.y), 0x1234);       // the 8th at 56 would cross the edge
  FakeWindow win(6, 40, 40);
  // A window takes a glyph that reaches one column past its edge, without that column.
  glyph_position = {25, 0, 33};
  blit_glyph16(6, 0, 0);
  EXPECT_EQ(win.at(25 + a.x, 18 + a.y), 0x100 + 245);
  FakeWindow other(7, 40, 40);
  glyph_position = {26, 0, 33};
  blit_glyph16(7, 0, 0);
  EXPECT_EQ(other.front, std::vector<std::uint16_t>(other.front.size(), 0x1111));
}

TEST_F(Text, TextFileLayout) {
  std::memset(hero_name, 0, sizeof hero_name);
  std::strcpy(hero_name, "Jean");
  std::strcpy(hero_name + 20, "Marie");
  struct Case {
    const char* in;
    int wrap;
    const char* out;
  } cases[] = {
      {"Bonjour %0.\r\nSuite", 0, "Bonjour Jean. Suite"},
      {"a\r\n b", 0, "a b"},  // a next line starting with a blank gets no second one
      {"%1 et %0 et %7 %", 0, "Marie et Jean et %7 %"},
      {"  lead", 0, "\x83\x83lead"},
      // Font 0 widths: "aaaa" 24, blank 5. Width 40: the blank before the 7th letter breaks.
      {"aaaa aaaa aaaa", 40, "aaaa~aaaa~aaaa"},
      {"aaaaaaaaaaaa bb cc", 40, "aaaaaaaaaaaa~bb cc"},  // too wide: the next blank breaks
      {"ab~cd", 40, "ab~cd"},
  };
  for (const Case& c : cases) {
    std::vector<char> out(text_file_max + 1, 'Z');
    layout_text_file(c.in, int(std::strlen(c.in)), out.data(), 0, c.wrap);
    EXPECT_EQ(std::string(out.data()), c.out) << c.in;
  }
}

TEST_F(Text, WrapBreaksAtTheLastBlankBeforeTheWidth) {
  std::vector<char> out(text_file_max + 1);
  const char* in = "Un deux trois quatre cinq six sept huit neuf dix onze douze";
  layout_text_file(in, int(std::strlen(in)), out.data(), 0, 100);
  const std::string s = out.data();
  std::size_t start = 0;
  while (start < s.size()) {
    std::size_t end = s.find('~', start);
    const std::string line = s.substr(start, end == std::string::npos ? std::string::npos : end - start);
    EXPECT_LT(text_width(line.c_str(), 0), 100) << line;
    EXPECT_NE(line[0], ' ');
    if (end != std::string::npos) {
      // The next word would have reached the width on this line.
      const std::size_t next_end = s.find_first_of("~ ", end + 1);
      const std::string longer = line + " " + s.substr(end + 1, next_end - end - 1);
      EXPECT_GE(text_width(longer.c_str(), 0), 100) << longer;
    }
    start = end == std::string::npos ? s.size() : end + 1;
  }
}

TEST_F(Text, DenseMacroFileStaysInItsBuffers) {
  // Names without terminators, a file of exactly 5000 bytes of "%0": the
  // expansion is cut at 5000 bytes and terminated.
  std::memset(hero_name, 'N', sizeof hero_name);
  std::string dense;
  while (dense.size() < 5000) dense += "%0";
  std::vector<char> out(text_file_max + 1, 'Z');
  layout_text_file(dense.data(), int(dense.size()), out.data(), 0, 350);
  EXPECT_EQ(std::strlen(out.data()), std::size_t(text_file_max));
  // A long text is wrapped to its end, though words moved to a new line are measured twice.
  std::string words;
  while (words.size() < 4995) words += "aaaa ";
  words += "aaaa";
  layout_text_file(words.data(), int(words.size()), out.data(), 0, 40);
  std::string want = words;
  for (char& c : want)
    if (c == ' ') c = '~';
  EXPECT_EQ(std::string(out.data()), want);
  std::string wide(5000, 'W');
  layout_text_file(wide.data(), int(wide.size()), out.data(), 0, 30);  // no blank anywhere
  EXPECT_EQ(std::string(out.data()), wide);
}

class TextFiles : public Text {
 protected:
  void SetUp() override {
    Text::SetUp();
    ASSERT_TRUE(plat::set_current_folder(game.path()));
    install_folder.clear();
  }
  TempFolder game;
  BoxRecorder boxes;
};

TEST_F(TextFiles, ShowTextFileDrawsAndReportsMissingFiles) {
  FakeView view;
  std::memset(hero_name, 'N', sizeof hero_name);
  std::string dense;
  while (dense.size() < 5000) dense += "%0";
  game.write("textfren/dense.txt", gen::bytes(dense.begin(), dense.end()));
  EXPECT_EQ(show_text_file(".\\textfren\\dense.txt", 0, 0, 0, 100, 350), 1);
  game.write("textfren/lines.txt", {'A', '\r', '\n', 'A', 26, 'A'});
  view.back.assign(view.back.size(), 0x1234);
  EXPECT_EQ(show_text_file(".\\textfren\\lines.txt", 0, 0, 0, 100, -1), 1);
  const glyph_ink a = first_ink(gen::font_sheet(16, 16, 0, 245), 'A');
  EXPECT_EQ(view.at(a.x, a.y), 0x100 + 245);
  EXPECT_EQ(view.at(a.x, 15 + a.y), 0x100 + 245);  // second line
  EXPECT_EQ(view.at(a.x, 30 + a.y), 0x1234);       // nothing after the end mark
  EXPECT_TRUE(BoxRecorder::shown().empty());
  EXPECT_EQ(show_text_file(".\\textfren\\none.txt", 0, 0, 0, 100, -1), 0);
  EXPECT_EQ(BoxRecorder::shown().size(), 1u);
}

TEST_F(Text, WrappedMessageText) {
  FakeView view;
  std::strcpy(message_text, "aaaa aaaa aaaa aaaa~aaaa aaaa");
  // Sums with the blanks: 24, 29, 53: the blank met at 53 breaks; "~" starts afresh.
  wrap_text_in_place(message_text, message_text_size, 0, 50);
  EXPECT_EQ(std::string(message_text), "aaaa aaaa~aaaa aaaa~aaaa aaaa");
  std::memset(message_text, 'x', message_text_size);  // unterminated: stays inside
  draw_wrapped_message_text(20, 18, 0, 100, 350);
  EXPECT_EQ(message_text[message_text_size - 1], 0);
}

// A line may run a word past the wrap width (350 in the message window, the
// text at x 20 of its 400 columns); a word that would then leave the window
// goes to the next line instead, and every glyph is drawn: the window shows
// what the same lines show on a wider surface.
TEST_F(Text, AWrappedMessageIsDrawnWholeInItsWindow) {
  const char* gate = res::find_string(20973);
  ASSERT_NE(gate, nullptr);
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"the locked gate", gate},
      {"a long word after a short line",
       "aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa "
       "Inconstitutionnellement fin"},
      {"short words run past the width", "mmmm mmmm mmmm mmmm mmmm mmmm mmmm mmm i i i i i i i i i i"},
  };
  constexpr int window = 5, x = 20, y = 18, wrap = 350, rows = 15 * 4 + 16;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeView view;
    FakeWindow win(window, 400, 18 + 104);
    std::snprintf(message_text, message_text_size, "%s", c.text.c_str());
    draw_wrapped_message_text(x, y, 0, window, wrap);
    const std::string wrapped = message_text;
    std::string words = wrapped;
    std::replace(words.begin(), words.end(), '~', ' ');
    EXPECT_EQ(words, c.text);  // only blanks became breaks
    draw_string(100, wrapped.c_str(), x, 18 + y, 0, 0);
    int drawn = 0;
    for (int r = 18 + y; r < 18 + y + rows; ++r)
      for (int col = 0; col < 400; ++col) {
        const bool ink = view.at(col, r) != 0x1234;
        drawn += ink;
        ASSERT_EQ(win.at(col, r), ink ? view.at(col, r) : 0x1111) << col << "," << r;
      }
    EXPECT_GT(drawn, 0);
    for (int r = 18 + y; r < 18 + y + rows; ++r)
      for (int col = 400; col < 440; ++col) EXPECT_EQ(view.at(col, r), 0x1234) << col << "," << r;
  }
  // Short words: the line still runs past the width, up to the first blank
  // met at 350 or more.
  const std::string third = message_text;
  EXPECT_GE(text_width(third.substr(0, third.find('~')).c_str(), 0), wrap);
}

TEST_F(Text, SwapColourInRect) {
  FakeView view(16, 8, 16, 8, 0);
  const std::uint16_t c113 = colour_table[113], c114 = colour_table[114], c115 = colour_table[115],
                      c116 = colour_table[116];
  view.back[0] = c113;
  view.back[1] = c114;
  view.back[2] = c115;
  view.back[3] = c116;
  view.back[4] = c113;
  swap_colour_in_rect(0, 0, 4, 1);
  EXPECT_EQ(view.back[0], c115);
  EXPECT_EQ(view.back[1], c116);
  EXPECT_EQ(view.back[2], c113);
  EXPECT_EQ(view.back[3], c114);
  EXPECT_EQ(view.back[4], c113);  // outside
}

}  // namespace

namespace {

TEST_F(Text, ClearedStringsAndNumberBoxesRestoreTheirBox) {
  FakeView view;
  view.save.assign(view.save.size(), 0x0F0F);
  draw_string_cleared(100, "", 10, 20, 30, 0, 0);  // an empty text only clears the box
  EXPECT_EQ(view.at(10, 20), 0x0F0F);
  EXPECT_EQ(view.at(39, 35), 0x0F0F);
  EXPECT_EQ(view.at(40, 20), 0x1234);
  EXPECT_EQ(view.at(10, 36), 0x1234);
  draw_string_cleared(100, "", 10, 100, 30, 4, 0);  // 31 rows for the calligraphic fonts
  EXPECT_EQ(view.at(10, 130), 0x0F0F);
  EXPECT_EQ(view.at(10, 131), 0x1234);
  // A number centred in a box centred on x.
  draw_number_box_centred(100, 42, 200, 50, 40, 0, 0);
  EXPECT_EQ(view.at(180, 50), 0x0F0F);
  EXPECT_EQ(view.at(179, 50), 0x1234);
  const int left = 200 - number_width(42, 0) / 2;
  const glyph_ink four = first_ink(f0, '4');
  EXPECT_EQ(view.at(left + four.x, 50 + four.y), 0x100 + 245);  // the first digit
  EXPECT_EQ(draw_number(100, -7, 0, 300, 0, 0), text_width("-7", 0));
  EXPECT_EQ(draw_string_centred(100, "ab", 100, 300, 0, 0), 100 - 6 + 12);
}

}  // namespace
