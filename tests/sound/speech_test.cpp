// The characters' lines by voice number and side, the narrator's lines,
// screams, the one-shot waves with their text in the message window, the
// interface voice and the echo heard underground.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/call_log.h"
#include "ui/message_window.h"
#include "sound/cave_echo.h"
#include "sound/voice_numbers.h"
#include "speech_fixture.h"

using namespace sound_test;

namespace {

// Checks which sound request a speech call turns into and what its caller is told. A call builds
// the file name, key, group and flags and hands them to the engine, where the request is logged
// even if the file is missing, so names can be checked without writing waves; a test writes one
// where a voice must really play. The answer of the call and the logged result are separate: a
// call may answer 1 for a line that made no sound. An empty log shows that nothing reached the
// engine, and as the log grows until it is cleared, tests that count entries clear it in between.
class Speech : public SpeechTest {};

TEST_F(Speech, ALineIsNamedByTheVoiceNumberAndPlaysInThatVoice) {
  write("waves/1a.wav", constant_wave(1000, 8000));
  // The last argument is the slot of the speaking unit, and -1 stands for no unit. Character 0 has
  // voice number 1, which gives both the start of the file name and the key.
  EXPECT_EQ(play_unit_line(0, "a", 0, -1), 1);
  ASSERT_EQ(sound_request_log().size(), 1u);
  const logged_sound_request& r = last_request();
  EXPECT_EQ(r.file, ".\\waves\\1a.wav");
  EXPECT_EQ(r.key, 1);
  EXPECT_EQ(r.group_key, SPEECH_GROUP);
  EXPECT_EQ(r.flags, 0u);
  EXPECT_EQ(r.result, 1);
  EXPECT_EQ(voices_of_key(1, VOICE_WHOLE), 1);
  // Character indices of the table and their files.
  const struct {
    int character;
    const char* suffix;
    const char* file;
  } names[] = {{7, "zx", ".\\waves\\27zx.wav"},
               {43, "k", ".\\waves\\24k.wav"},
               {62, "m", ".\\waves\\50m.wav"},
               {39, "ft", ".\\waves\\22ft.wav"}};
  for (const auto& n : names) {
    // No waves are written for these names, so the 1 says only that the line was handled; the
    // logged name and key are the point here.
    EXPECT_EQ(play_unit_line(n.character, n.suffix, 0, -1), 1) << n.character;
    EXPECT_EQ(last_request().file, n.file);
    EXPECT_EQ(last_request().key, unit_voice_numbers[std::size_t(n.character)]);
  }
  // A line that cannot be played is still handled: the caller shows nothing.
  EXPECT_EQ(play_unit_line(1, "b", 0, -1), 1);
  EXPECT_EQ(last_request().result, 0);
}

TEST_F(Speech, WhoMaySpeakBySideAndView) {
  // The view covers columns and rows 0 to 19.
  const struct {
    int side, col, row;
    int heard;
  } cases[] = {
      {0, 40, 40, 1},                                                // own, anywhere
      {3, 40, 40, 1},                                                // allied, anywhere
      {1, 0, 0, 1},   {1, 19, 19, 1}, {1, 20, 5, 0}, {1, 5, 20, 0},  // enemy: only inside the view
      {2, 5, 5, 0},                                                  // neutral or animal
      {4, 5, 5, 0},                                                  // another player
      {6, 5, 5, 0},                                                  // supplier
  };
  for (const auto& c : cases) {
    clear_sound_request_log();
    // The unit in slot 10 is placed anew for each case and passed as the speaker, so its side and
    // cell decide. The value heard serves twice, as the answer and as the number of requests,
    // since a refused line must not reach the engine.
    person(10, 0, c.side, c.col, c.row);
    EXPECT_EQ(play_unit_line(0, "f", 0, 10), c.heard) << c.side << " " << c.col << "," << c.row;
    EXPECT_EQ(sound_request_log().size(), std::size_t(c.heard)) << c.side;
  }
  // The view moved: an enemy at its far corner is heard, one just before it not.
  scroll_x = 30;
  scroll_y = 40;
  // The view now covers columns 30 to 49 and rows 40 to 59: (49, 59) is its last cell, and (29,
  // 59) lies one column outside.
  person(10, 0, 1, 49, 59);
  EXPECT_EQ(play_unit_line(0, "f", 0, 10), 1);
  person(10, 0, 1, 29, 59);
  EXPECT_EQ(play_unit_line(0, "f", 0, 10), 0);
}

TEST_F(Speech, RefusedLines) {
  EXPECT_EQ(play_unit_line(63, "a", 0, -1), 0);  // no voice
  EXPECT_EQ(play_unit_line(64, "a", 0, -1), 0);  // beyond the table
  EXPECT_EQ(play_unit_line(99, "a", 0, -1), 0);
  EXPECT_EQ(play_unit_line(-1, "a", 0, -1), 0);
  EXPECT_EQ(play_unit_line(0, "a", 0, 150), 0);  // not a unit slot
  EXPECT_EQ(play_unit_line(0, "a", 0, -2), 0);
  EXPECT_EQ(play_named_line(63, "dialect", 0), 0);
  const std::string long_suffix(300, 'x');
  EXPECT_EQ(play_unit_line(0, long_suffix.c_str(), 0, -1), 0);  // a name that cannot be made
  EXPECT_TRUE(sound_request_log().empty());
  speech_enabled = 0;
  // A unit of the local side may speak anywhere, so the refusals that follow come from
  // speech_enabled alone.
  person(0, 0, 0);
  EXPECT_EQ(play_unit_line(0, "a", 0, 0), 0);
  EXPECT_EQ(play_named_line(0, "dialect", 0), 0);
  EXPECT_EQ(play_man_line(3), 0);
  EXPECT_EQ(play_level_line(), 0);
  EXPECT_EQ(play_level_briefing(), 0);
  EXPECT_EQ(play_scream(0), 0);
  EXPECT_EQ(play_interface_wave(".\\waves\\x.wav"), 0);
  EXPECT_TRUE(sound_request_log().empty());
}

TEST_F(Speech, AStillSpeakingCharacterIsNotInterruptedUnlessTheLinePlaysOver) {
  write("waves/1a.wav", constant_wave(2000, 8000));
  write("waves/1b.wav", constant_wave(2000, 4000));
  ASSERT_EQ(play_unit_line(0, "a", 0, -1), 1);
  // Both calls answer 1, so the slot is remembered to show which voice survives. The clock stands
  // still in this test, so the 2 s waves cannot end between the calls.
  const int slot = slot_of_key(1);
  ASSERT_NE(slot, 0);
  EXPECT_EQ(play_unit_line(0, "b", 0, -1), 1);
  EXPECT_EQ(voices_of_key(1), 1);
  EXPECT_EQ(slot_of_key(1), slot);  // the first line goes on
  EXPECT_EQ(play_unit_line(0, "b", PLAY_NEW_VOICE, -1), 1);
  EXPECT_EQ(voices_of_key(1), 2);
}

TEST_F(Speech, NamedAndNarratorLines) {
  // A named line takes its file from the name alone and its key from the character: character 9
  // gives key 8, although no number appears in front of the name.
  EXPECT_EQ(play_named_line(9, "dialect3", 0), 1);
  EXPECT_EQ(last_request().file, ".\\waves\\dialect3.wav");
  EXPECT_EQ(last_request().key, 8);
  EXPECT_EQ(play_man_line(7), 1);
  EXPECT_EQ(last_request().file, ".\\waves\\man7.wav");
  level_number = 12;
  EXPECT_EQ(play_level_line(), 1);
  EXPECT_EQ(last_request().file, ".\\waves\\level12.wav");
  for (const logged_sound_request& r : sound_request_log()) EXPECT_EQ(r.group_key, SPEECH_GROUP);
  // Entry 0 is the character's line; entries 1 and 2 are the two narrator lines, which share one
  // key whatever their number or level.
  EXPECT_EQ(sound_request_log()[1].key, NARRATOR_KEY);
  EXPECT_EQ(sound_request_log()[2].key, NARRATOR_KEY);
}

TEST_F(Speech, TheBriefingLineBySideLevelAndPlacing) {
  // With no party placed, level 1 has another file than level 2 on side 0, and level 19 another
  // than level 20 on side 1. A placed party changes the name again. The spellings differ from row
  // to row and are compared whole, so they must stay exactly as they are.
  const struct {
    int side, level, placed;
    const char* file;
  } cases[] = {
      {0, 1, 0, ".\\waves\\levlbrs1.wav"},  {0, 2, 0, ".\\waves\\levlbr1.wav"},  {1, 19, 0, ".\\waves\\lvelfrs1.wav"},
      {1, 20, 0, ".\\waves\\lvelfrr1.wav"}, {0, 1, 1, ".\\waves\\levelbr1.wav"}, {1, 19, 1, ".\\waves\\levelfr1.wav"},
  };
  for (const auto& c : cases) {
    set_local_side(std::uint8_t(c.side));
    level_number = c.level;
    base_party_placed = std::uint8_t(c.placed);
    EXPECT_EQ(play_level_briefing(), 1);
    EXPECT_EQ(last_request().file, c.file);
    EXPECT_EQ(last_request().key, NARRATOR_KEY);
  }
}

TEST_F(Speech, TheSuppliesAreAnnouncedOrShownAsText) {
  std::vector<std::string> calls;
  // The log points at a local vector, so it must be set back to nullptr before the test returns.
  // The checks here are EXPECTs, which do not return early and so cannot skip that last line.
  call_log = &calls;
  // Counts the text boxes since the start of the test, so the expected values are running totals:
  // 0, 1, 2 and again 2.
  auto notices = [&] { return std::count(calls.begin(), calls.end(), "show_message_box(10)"); };
  write("waves/bshop1.wav", constant_wave(500, 8000));
  // Spoken: no text.
  EXPECT_EQ(announce_supplies(), 1);
  EXPECT_EQ(last_request().file, ".\\waves\\bshop1.wav");
  EXPECT_EQ(notices(), 0);
  // Spoken, with subtitles: the text as well.
  subtitles_on = 1;
  EXPECT_EQ(announce_supplies(), 1);
  EXPECT_EQ(notices(), 1);
  EXPECT_STREQ(message_text, "Le ravitaillement vient d'arriver.");
  EXPECT_STREQ(message_title, "Fournisseur");
  // The French line is missing: the text instead.
  subtitles_on = 0;
  // No fshop1.wav was written, so the request fails and the text takes its place even with
  // subtitles off. The answer is still 1, because the player was told.
  set_local_side(1);
  EXPECT_EQ(announce_supplies(), 1);
  EXPECT_EQ(last_request().file, ".\\waves\\fshop1.wav");
  EXPECT_EQ(notices(), 2);
  // Speech off: nothing at all.
  speech_enabled = 0;
  subtitles_on = 1;
  EXPECT_EQ(announce_supplies(), 0);
  EXPECT_EQ(notices(), 2);
  call_log = nullptr;
}

TEST_F(Speech, TheBaseMessageNamesTheEdgeOfTheVisit) {
  // With a party placed, edges 0 to 3 add n, e, s or w to the name; without one the edge is
  // ignored, as the rows with edge 2 and no letter for it show. Side 1 has file names of its own.
  const struct {
    int side, placed, edge;
    const char* file;
  } cases[] = {
      {0, 1, 0, ".\\waves\\basemesn1.wav"},   {0, 1, 1, ".\\waves\\basemese1.wav"},
      {0, 1, 2, ".\\waves\\basemess1.wav"},   {0, 1, 3, ".\\waves\\basemesw1.wav"},
      {1, 1, 0, ".\\waves\\fasemsn1.wav"},    {1, 1, 3, ".\\waves\\fasemsw1.wav"},
      {0, 0, 2, ".\\waves\\basemes1.wav"},    {1, 0, 2, ".\\waves\\fasemes1.wav"},
      {0, 1, 200, ".\\waves\\basemesn1.wav"},  // an edge out of range from a damaged save
  };
  for (const auto& c : cases) {
    set_local_side(std::uint8_t(c.side));
    base_party_placed = std::uint8_t(c.placed);
    base_visit_kind = std::uint8_t(c.edge);
    EXPECT_EQ(play_base_message(), 1);
    EXPECT_EQ(last_request().file, c.file) << c.side << c.placed << c.edge;
    EXPECT_EQ(last_request().key, NARRATOR_KEY);
  }
  // With speech off nothing plays, and the base message still answers.
  clear_sound_request_log();
  speech_enabled = 0;
  EXPECT_EQ(play_base_message(), 1);
  EXPECT_TRUE(sound_request_log().empty());
}

TEST_F(Speech, AWaveOncePlaysOrSaysWhyNot) {
  write("waves/IDS20100.wav", constant_wave(500, 8000));
  // An answer of 1 tells the caller that no text is needed, 0 that it should show the text itself.
  EXPECT_EQ(play_wave_once(".\\waves\\IDS20100.wav"), 1);
  EXPECT_EQ(last_request().key, NARRATOR_KEY);
  EXPECT_EQ(last_request().group_key, SPEECH_GROUP);
  EXPECT_EQ(voices_of_key(NARRATOR_KEY), 1);
  EXPECT_EQ(play_wave_once(".\\waves\\IDS1.wav"), 0);  // missing: the caller shows the text
  // Another line while the narrator still speaks is not heard: 0, so that
  // its text shows; the first goes on.
  write("waves/IDS20101.wav", constant_wave(500, 4000));
  const int speaking = slot_of_key(NARRATOR_KEY);
  EXPECT_EQ(play_wave_once(".\\waves\\IDS20101.wav"), 0);
  EXPECT_EQ(slot_of_key(NARRATOR_KEY), speaking);
  EXPECT_EQ(voices_of_key(NARRATOR_KEY), 1);
  // The first wave lasts 500 ms; 1100 ms let it end and its slot be freed, so that the line
  // refused above can now play.
  advance(1100);
  EXPECT_EQ(play_wave_once(".\\waves\\IDS20101.wav"), 1);
  clear_sound_request_log();
  // The skip flag swallows one request only.
  skip_next_wave = 1;
  EXPECT_EQ(play_wave_once(".\\waves\\IDS1.wav"), 1);
  EXPECT_EQ(skip_next_wave, 0);
  EXPECT_TRUE(sound_request_log().empty());
  EXPECT_EQ(play_wave_once(".\\waves\\IDS1.wav"), 0);
  // Speech off: 1 without playing.
  clear_sound_request_log();
  speech_enabled = 0;
  EXPECT_EQ(play_wave_once(".\\waves\\IDS20100.wav"), 1);
  EXPECT_TRUE(sound_request_log().empty());
}

TEST_F(Speech, TheInterfaceVoiceLeavesAStillPlayingLineAlone) {
  write("waves/IDS20849.wav", constant_wave(2000, 8000));
  write("waves/IDS20850.wav", constant_wave(2000, 4000));
  EXPECT_EQ(play_interface_wave(".\\waves\\IDS20849.wav"), 1);
  EXPECT_EQ(last_request().key, INTERFACE_KEY);
  EXPECT_EQ(last_request().group_key, INTERFACE_GROUP);
  EXPECT_EQ(last_request().flags, PLAY_UNLESS_KEY_KEPT);
  EXPECT_EQ(last_request().result, 1);
  // The engine refuses this request because the key still plays, and logs 0, yet the call answers
  // 1. play_wave_once differs here: it passes such a refusal on to its caller.
  EXPECT_EQ(play_interface_wave(".\\waves\\IDS20850.wav"), 1);
  EXPECT_EQ(last_request().result, 0);
  EXPECT_EQ(voices_of_key(INTERFACE_KEY), 1);
}

TEST_F(Speech, ScreamsByUnitType) {
  const struct {
    int type;
    std::set<std::string> files;
  } cases[] = {
      {0, {"1", "2", "3", "4"}},
      {40, {"1", "2", "3", "4"}},
      {2, {"5", "6", "7", "8"}},
      {42, {"5", "6", "7", "8"}},
      {4, {"9", "10", "11"}},
      {52, {"9", "10", "11"}},
      {5, {"12", "13", "14"}},
      {49, {"12", "13", "14"}},
      {14, {"15"}},
      {45, {"15"}},
  };
  for (const auto& c : cases) {
    std::set<std::string> heard;
    // The random source starts from a fixed state, so the 200 draws are the same on each run. They
    // must bring up each file of the set, and the comparison of whole sets also catches a file of
    // another type.
    for (int i = 0; i < 200; ++i) {
      ASSERT_EQ(play_scream(c.type), 1);
      const std::string f = last_request().file;
      ASSERT_EQ(f.substr(0, 11), ".\\waves\\scr");
      // Cuts the number out of the name: 11 characters stand before it and 4 after it, so a name
      // of 17 characters such as .\waves\scr12.wav leaves 17 - 15 = 2, the "12".
      heard.insert(f.substr(11, f.size() - 15));
      EXPECT_EQ(last_request().key, NARRATOR_KEY);
    }
    EXPECT_EQ(heard, c.files) << c.type;
  }
  clear_sound_request_log();
  // These types have no scream: the call answers 0 and asks for nothing, unlike a scream whose
  // file is missing, which still answers 1.
  for (const int silent : {12, 13, 15, 19, 23, 27, 31, 34, 38, 50, 53, 56, -1})
    EXPECT_EQ(play_scream(silent), 0) << silent;
  EXPECT_TRUE(sound_request_log().empty());
}

TEST_F(Speech, UndergroundEveryLineIsFollowedByThreeEchoes) {
  write("waves/1a.wav", constant_wave(300, 8000));
  underground = 1;
  // Must come before the line is played: next_draws puts the random source back, so the call then
  // draws the same three numbers and the delays can be checked exactly.
  const std::vector<int> r = next_draws({40, 40, 40});
  ASSERT_EQ(play_unit_line(0, "a", 0, -1), 1);
  const std::vector<logged_sound_request>& log = sound_request_log();
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0].delay_ms, 0);
  const std::int32_t groups[] = {ECHO_GROUP_1, ECHO_GROUP_2, ECHO_GROUP_3};
  // Each echo comes another 850 ms later, plus its own draw of 0 to 39 ms. With a draw of 12, for
  // example, the second would be due after 1712 ms.
  const std::int32_t delays[] = {850, 1700, 2550};
  for (int i = 0; i < 3; ++i) {
    const logged_sound_request& e = log[std::size_t(i) + 1];
    EXPECT_EQ(e.file, ".\\waves\\1a.wav");
    EXPECT_EQ(e.group_key, groups[i]);
    EXPECT_EQ(e.key, 0);
    EXPECT_EQ(e.flags, PLAY_STREAMED | PLAY_NEW_VOICE);
    EXPECT_EQ(e.delay_ms, delays[i] + r[std::size_t(i)]);
    EXPECT_EQ(e.result, 1);
  }
  // Each copy starts in a voice of its own on its echo group, at its tick.
  auto echo_voice = [](std::int32_t group) {
    sound_guard guard(sound_lock);
    for (int s = 1; s < SOUND_VOICE_SLOTS; ++s) {
      const sound_voice& v = sound_voices[std::size_t(s)];
      if (v.group_key == group && v.buffer != 0) return s;
    }
    return 0;
  };
  // A tick is 50 ms, so a delay of 850 to 889 ms falls in tick 17 and 16 ticks bring nothing. The
  // second and third echoes fall in ticks 34 and 51, hence the further steps of 17.
  ticks(16);
  EXPECT_EQ(echo_voice(ECHO_GROUP_1), 0);
  ticks(1);
  const int first = echo_voice(ECHO_GROUP_1);
  ASSERT_NE(first, 0);
  EXPECT_EQ(sound_voices[std::size_t(first)].volume, -990);
  EXPECT_EQ(sound_voices[std::size_t(first)].key, 0);
  EXPECT_EQ(sound_voices[std::size_t(first)].state, VOICE_STREAMED);
  ticks(17);
  const int second = echo_voice(ECHO_GROUP_2);
  ASSERT_NE(second, 0);
  // Each echo is softer than the one before, from -990 over -1480 to -2290, and the pan moves
  // further to one side, from 5000 here to 10000 for the third.
  EXPECT_EQ(sound_voices[std::size_t(second)].volume, -1480);
  EXPECT_EQ(sound_voices[std::size_t(second)].pan, 5000);
  ticks(17);
  const int third = echo_voice(ECHO_GROUP_3);
  ASSERT_NE(third, 0);
  EXPECT_EQ(sound_voices[std::size_t(third)].volume, -2290);
  EXPECT_EQ(sound_voices[std::size_t(third)].pan, 10000);
}

TEST_F(Speech, TheEchoFollowsAlsoAMissingLineAndScreamsEchoFirst) {
  underground = 1;
  EXPECT_EQ(play_unit_line(0, "z", 0, -1), 1);
  ASSERT_EQ(sound_request_log().size(), 4u);
  // The line itself failed, but its three echoes were still asked for: they do not depend on its
  // result.
  EXPECT_EQ(sound_request_log()[0].result, 0);
  clear_sound_request_log();
  ASSERT_EQ(play_scream(14), 1);
  const std::vector<logged_sound_request>& log = sound_request_log();
  ASSERT_EQ(log.size(), 4u);
  // A scream asks for its echoes before itself, so the delayed requests are entries 0 to 2 and the
  // immediate one is entry 3, the reverse of a unit's line.
  for (int i = 0; i < 3; ++i) EXPECT_NE(log[std::size_t(i)].delay_ms, 0);
  EXPECT_EQ(log[3].delay_ms, 0);
  EXPECT_EQ(log[3].file, ".\\waves\\scr15.wav");
  // Narrator lines have no echo; nothing echoes above ground.
  clear_sound_request_log();
  play_man_line(1);
  EXPECT_EQ(sound_request_log().size(), 1u);
  underground = 0;
  play_unit_line(0, "a", 0, -1);
  play_scream(14);
  // The log was not cleared after the narrator's line, so 3 is that line, the unit's line and the
  // scream, one request each.
  EXPECT_EQ(sound_request_log().size(), 3u);
}

TEST_F(Speech, SuffixesByLineIndexAndVoicesOfEachSide) {
  const struct {
    int line;
    const char* suffix;
  } lines[] = {{0, "a"}, {10, "k"}, {12, "m"}, {19, "ft"}, {23, "t"}, {26, "zx"}, {27, "x"}, {33, "zf"}};
  for (const auto& l : lines) EXPECT_STREQ(voice_line_suffix(l.line), l.suffix) << l.line;
  // The table ends at index 33. An index past it or below 0 gives a null pointer, which a caller
  // must check before using the suffix.
  EXPECT_EQ(voice_line_suffix(34), nullptr);
  EXPECT_EQ(voice_line_suffix(-1), nullptr);
  EXPECT_EQ(voice_line_suffix(255), nullptr);
  const struct {
    int side, number, own;
  } voices[] = {{0, 0, 1}, {0, 26, 1}, {0, 27, 0}, {1, 26, 0}, {1, 27, 1}, {1, 49, 1}, {1, 50, 0}, {0, -1, 0}};
  for (const auto& v : voices) {
    set_local_side(std::uint8_t(v.side));
    EXPECT_EQ(voice_on_own_side(v.number), v.own) << v.side << " " << v.number;
  }
}

// Every line the game can ask for has a generated stand-in.
TEST_F(Speech, TheGeneratorWritesEveryCharacterLine) {
  const std::vector<std::string> files = gen::speech_files();
  const std::set<std::string> generated(files.begin(), files.end());
  // Turns the game's form of a name into the generator's: .\waves\1a.wav becomes waves/1a.wav.
  auto as_written = [](std::string game_name) {
    game_name = game_name.substr(2);  // without ".\"
    for (char& c : game_name)
      if (c == '\\') c = '/';
    return game_name;
  };
  for (int character = 0; character < 63; ++character) {
    for (int line = 0; line < voice_line_count; ++line) {
      // Only the newest request is looked at, so clearing here just keeps the log from growing
      // over all characters and lines.
      clear_sound_request_log();
      ASSERT_EQ(play_unit_line(character, voice_line_suffix(line), 0, -1), 1);
      EXPECT_TRUE(generated.count(as_written(last_request().file))) << last_request().file;
    }
  }
  // Screams are drawn at random, so each type is tried 20 times; types without a scream answer 0
  // and are passed over. The check runs one way: a name asked for must be in the list, while extra
  // names in the list go unnoticed.
  for (int type = 0; type <= 52; ++type)
    for (int i = 0; i < 20; ++i)
      if (play_scream(type) == 1) {
        EXPECT_TRUE(generated.count(as_written(last_request().file)));
      }
}

}  // namespace
