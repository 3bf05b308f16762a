// The message window's texts in the generated game folder: every file a
// kind shows is there with words of its own, and fits the window the kind
// draws it in (each line within the window's width, the last above its
// buttons), as the game lays it out; the tutorial has a page for each step.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "gfx/text.h"
#include "generated_folder.h"
#include "resources/cp1252.h"
#include "tools/levels/british_levels.h"
#include "ui/message_kinds.h"
#include "world/level_file.h"
#include "world/level_start.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

constexpr int window_width = 400, inner_border = 6;
constexpr int line_step = 15, glyph_rows = 13;
// Below this many pixels from the window's bottom stand its buttons.
constexpr int button_room = 28;

struct shown_text {
  std::string file;
  int kind, x, y, wrap, height;
};

std::string numbered(const char* format, int n) {
  char name[40];
  std::snprintf(name, sizeof name, format, n);
  return name;
}

// The numbers a numbered file of a kind is shown with.
std::vector<int> numbers_of(const message_kind_row& row) {
  std::vector<int> out;
  auto range = [&out](int first, int last) {
    for (int i = first; i <= last; ++i) out.push_back(i);
  };
  switch (row.number) {
    case message_number::help_index:
      if (std::strcmp(row.file, "sphelp%d.txt") == 0) range(0, 16);  // a skill
      else range(0, 39);                                             // characteristics 1 to 9, skills 21 to 37
      break;
    case message_number::level: range(0, 36); break;
    case message_number::subject: range(0, 69); break;  // an item kind
    case message_number::tutorial_step: range(0, 19); break;
    case message_number::kind: out.push_back(row.kind); break;
    default: break;
  }
  return out;
}

// Every text file a kind of the message window draws, where it draws it.
std::vector<shown_text> shown_texts() {
  std::vector<shown_text> out;
  for (int kind = 0; kind <= 600; ++kind) {
    const message_kind_row& row = message_kind_of(kind);
    if (row.kind != kind) continue;
    auto add = [&](const std::string& file, int x, int y, int wrap) {
      out.push_back({file, kind, x, y, wrap, row.height});
    };
    if (row.kind_file) add(numbered("mbox%d.txt", kind), row.kind_file_x, row.kind_file_y, -1);
    switch (row.content) {
      case message_content::file: add(row.file, row.x, row.y, row.wrap); break;
      case message_content::numbered_file:
        for (int n : numbers_of(row)) add(numbered(row.file, n), row.x, row.y, row.wrap);
        break;
      case message_content::cave_text:
        for (const char* f : {"cave.txt", "caveout.txt", "waterfal.txt", "trapdoor.txt"})
          add(f, row.x, row.y, row.wrap);
        break;
      case message_content::joining_text:
        for (const char* f : {"traitor.txt", "pickup00.txt", "tut5.txt", "tut8.txt", "tut9a.txt", "tut9b.txt",
                              "tut13a.txt", "tut15a.txt"})
          add(f, row.x, row.y, row.wrap);
        for (int id = 0; id <= 62; ++id) add(numbered("pickup%d.txt", id), row.x, row.y, row.wrap);
        break;
      case message_content::failed_mission:
        for (const char* f : {"message.txt", "capture.txt"}) add(f, row.x, row.y, row.wrap);
        break;
      case message_content::base_message:
        for (const char* f : {"basemes1.txt", "basemesn.txt", "basemese.txt", "basemess.txt", "basemesw.txt"})
          add(f, row.x, row.y, row.wrap);
        break;
      default: break;
    }
  }
  return out;
}

// The lines of a text as the window lays it out: its own lines when it
// does not wrap, else joined and wrapped at the width; fillers left out.
std::vector<std::string> laid_out_lines(const std::vector<std::uint8_t>& file, int wrap) {
  std::vector<std::string> lines(1);
  if (wrap == -1) {
    for (std::uint8_t c : file) {
      if (c == 26) break;
      if (c == '\n') lines.emplace_back();
      else if (c != '\r') lines.back() += char(c);
    }
  } else {
    std::vector<char> out(text_file_max + 1, 0);
    layout_text_file(reinterpret_cast<const char*>(file.data()), int(file.size()), out.data(), 0, wrap);
    for (const char* c = out.data(); *c != 0; ++c) {
      if (*c == '~') lines.emplace_back();
      else if (static_cast<unsigned char>(*c) != 131) lines.back() += *c;
    }
  }
  while (!lines.empty() && lines.back().find_first_not_of(' ') == std::string::npos) lines.pop_back();
  return lines;
}

class MessageTexts : public GeneratedFolderTest {
 protected:
  void SetUp() override {
    GeneratedFolderTest::SetUp();
    std::memcpy(kept_names_, hero_name, sizeof hero_name);
    // "%0" to "%4" at their longest: names of 19 letters.
    for (int i = 0; i < 5; ++i) std::snprintf(hero_name + 20 * i, 20, "%s", "Wwwwwwwwwwwwwwwwwww");
  }
  void TearDown() override { std::memcpy(hero_name, kept_names_, sizeof hero_name); }
  static std::vector<std::uint8_t> text(const std::string& file) { return read("textfren/" + file); }
  char kept_names_[sizeof hero_name] = {};
};

TEST_F(MessageTexts, EveryTextAKindShowsHasWordsOfItsOwnAndFitsItsWindow) {
  const std::vector<shown_text> texts = shown_texts();
  ASSERT_GT(texts.size(), 250u);
  for (const shown_text& t : texts) {
    SCOPED_TRACE(t.file + " (kind " + std::to_string(t.kind) + ")");
    const std::vector<std::uint8_t> bytes = text(t.file);
    ASSERT_FALSE(bytes.empty());
    const std::string words(bytes.begin(), bytes.end());
    EXPECT_EQ(words.find("Message num"), std::string::npos);
    const std::vector<std::string> lines = laid_out_lines(bytes, t.wrap);
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines)
      EXPECT_LE(t.x + text_width(line.c_str(), 0), window_width - inner_border) << line;
    EXPECT_LE(t.y + line_step * (int(lines.size()) - 1) + glyph_rows, t.height - button_room)
        << lines.size() << " lines";
  }
}

// The allegiance question writes the side's name on the line below its
// file's: the file keeps to one line.
TEST_F(MessageTexts, TheAllegianceTextLeavesItsSecondLineToTheSide) {
  const message_kind_row& row = message_kind_of(3);
  ASSERT_EQ(row.content, message_content::allegiance);
  EXPECT_EQ(laid_out_lines(text("mbox3.txt"), -1).size(), 1u);
}

TEST_F(MessageTexts, EachTutorialStepHasAPageOfItsOwn) {
  std::set<std::string> pages;
  for (int step = 0; step <= 19; ++step) {
    const std::vector<std::uint8_t> page = text(numbered("tut%d.txt", step));
    // A lesson in sentences, not a label.
    EXPECT_GT(page.size(), 80u) << step;
    pages.insert(std::string(page.begin(), page.end()));
  }
  EXPECT_EQ(pages.size(), 20u);
}

// The words that greet one who joins the party (the file of his roster id)
// call a woman "la" and a man "le": level 8's settler's wife, the heroes
// and the campaigns' other joiners.
TEST_F(MessageTexts, AWomanWhoJoinsIsCalledLaAndAManLe) {
  const std::string her = res::cp1252_literal<"Sélectionnez-la">.bytes;
  const std::string him = res::cp1252_literal<"Sélectionnez-le">.bytes;
  struct joiner {
    int level, slot;
    bool woman;
  };
  alloc_map_planes(0);
  for (const joiner& j :
       {joiner{8, 7, true}, joiner{10, gen::level10_rudd_slot, false}, joiner{11, gen::level11_stroud_slot, false},
        joiner{14, gen::level14_trapper_slot, false}, joiner{28, 4, false}, joiner{31, 4, false}}) {
    SCOPED_TRACE("level " + std::to_string(j.level));
    ASSERT_EQ(decode_level_file(read(numbered("leveldat/level%d.lev", j.level)), 0), level_decode::ok);
    const unit_record& u = unit_table[std::size_t(j.slot)];
    ASSERT_EQ(u.task, 53);  // waits to join
    const std::vector<std::uint8_t> bytes = text(numbered("pickup%d.txt", u.roster_id));
    const std::string words(bytes.begin(), bytes.end());
    EXPECT_NE(words.find(j.woman ? her : him), std::string::npos) << words;
    EXPECT_EQ(words.find(j.woman ? him : her), std::string::npos) << words;
  }
}

}  // namespace
