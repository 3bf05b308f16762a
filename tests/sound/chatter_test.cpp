// The answers of the squad: chatter in turn, group answers chained in one
// voice with the plural lines, one selected character at a time, and their
// echoes underground.
#include "speech_fixture.h"

using namespace sound_test;

namespace {

class Chatter : public SpeechTest {
 protected:
  // Marks the given units as the participants of the next answer.
  static void mark(std::initializer_list<int> units) {
    clear_chatter_state();
    for (const int u : units) mark_chatter_participant(u);
  }
  // The key and file name of each voice's chain, in order.
  static std::vector<std::string> chain_of(int slot) {
    sound_guard guard(sound_lock);
    std::vector<std::string> files;
    for (const sound_request* r = sound_voices[std::size_t(slot)].chain; r != nullptr; r = r->next)
      files.push_back(r->file.data());
    return files;
  }
};

TEST_F(Chatter, SelectedHeroesAnswerInTurnAndCycleTheirLines) {
  // Heroes 0, 1 and 2 speak in voices 1, 2 and 3.
  person(0, 2, 0);
  person(1, 0, 0);
  person(2, 1, 0);
  for (const char* name : {"1b", "1c", "1d", "2b", "2c", "2d", "3b", "3c", "3d"})
    write(std::string("waves/") + name + ".wav", constant_wave(100, 8000));
  mark({0, 1, 2});
  std::vector<std::string> heard;
  for (int order = 0; order < 7; ++order) {
    play_squad_chatter();
    EXPECT_EQ(last_request().result, 1);
    advance(200);
  }
  for (const logged_sound_request& r : sound_request_log()) {
    heard.push_back(r.file);
    EXPECT_EQ(r.group_key, SQUAD_GROUP);
    EXPECT_EQ(r.flags, PLAY_UNLESS_KEY_KEPT | PLAY_TAGS | PLAY_STREAMED);
  }
  // In character index order, a new round with each one's next line.
  const std::vector<std::string> expected{".\\waves\\1b.wav", ".\\waves\\2b.wav", ".\\waves\\3b.wav",
                                          ".\\waves\\1c.wav", ".\\waves\\2c.wav", ".\\waves\\3c.wav",
                                          ".\\waves\\1d.wav"};
  EXPECT_EQ(heard, expected);
  EXPECT_EQ(sound_request_log()[0].key, 1);
  // The turn and the lines carry over to the next group answer.
  mark({1, 2});
  play_squad_chatter();
  EXPECT_EQ(last_request().file, ".\\waves\\2d.wav");
  advance(200);
  play_squad_chatter();
  EXPECT_EQ(last_request().file, ".\\waves\\1b.wav");
}

TEST_F(Chatter, PluralLinesForSeveralSoldiersOfAClass) {
  // Characters 43 and 49 are soldier classes of voice 24.
  const struct {
    std::vector<std::pair<int, int>> units;  // character, side
    const char* file;
  } cases[] = {
      {{{43, 3}, {43, 3}}, ".\\waves\\24bn.wav"},  // two allied soldiers
      {{{43, 3}}, ".\\waves\\24b.wav"},
      {{{43, 0}, {43, 0}}, ".\\waves\\24b.wav"},  // own units of a class count once
      {{{43, 0}, {43, 3}}, ".\\waves\\24bn.wav"},
  };
  for (const auto& c : cases) {
    unit_table.fill(unit_record{});
    chatter_state.fill(chatter_entry{});
    clear_chatter_state();
    int slot = 0;
    for (const auto& [character, side] : c.units) {
      person(slot, character, side);
      mark_chatter_participant(slot++);
    }
    play_squad_chatter();
    EXPECT_EQ(last_request().file, c.file);
  }
  // Enemies, animals and units without a voice entry take no part.
  unit_table.fill(unit_record{});
  person(0, 43, 1);
  person(1, 43, 2);
  person(2, 99, 0);
  mark({0, 1, 2, -1, 150});
  for (const chatter_entry& e : chatter_state) EXPECT_EQ(e.participants, 0);
}

TEST_F(Chatter, ARefusedLineIsSaidNextTime) {
  write("waves/1b.wav", constant_wave(3000, 8000));
  write("waves/1c.wav", constant_wave(300, 8000));
  person(0, 0, 0);
  mark({0});
  play_squad_chatter();
  EXPECT_EQ(last_request().result, 1);
  // Still speaking: the next line is refused and kept for the next answer.
  play_squad_chatter();
  EXPECT_EQ(last_request().file, ".\\waves\\1c.wav");
  EXPECT_EQ(last_request().result, 0);
  EXPECT_EQ(chatter_state[0].next_line, 1);
  advance(3500);
  play_squad_chatter();
  EXPECT_EQ(last_request().file, ".\\waves\\1c.wav");
  EXPECT_EQ(last_request().result, 1);
  EXPECT_EQ(chatter_state[0].next_line, 2);
}

TEST_F(Chatter, OnlyAtFullSpeechAndNotWithoutParticipants) {
  person(0, 0, 0);
  play_squad_chatter();  // nobody marked
  EXPECT_TRUE(sound_request_log().empty());
  mark({0});
  speech_enabled = 2;
  play_squad_chatter();
  speech_enabled = 0;
  play_squad_chatter();
  play_voice_chain("a");
  play_squad_line("a");
  EXPECT_TRUE(sound_request_log().empty());
  // With the speech group muted, lines on it are silenced at once.
  speech_enabled = 2;
  write("waves/1a.wav", constant_wave(1000, 8000));
  mute_sound_group(SPEECH_GROUP);
  EXPECT_EQ(play_unit_line(0, "a", 0, -1), 1);
  EXPECT_EQ(voices_of_key(1), 0);
}

TEST_F(Chatter, AGroupAnswerIsOneVoiceWithTheLinesChained) {
  person(0, 2, 0);   // voice 3
  person(1, 0, 0);   // voice 1
  person(2, 43, 3);  // voice 24, twice
  person(3, 43, 3);
  mark({0, 1, 2, 3});
  play_voice_chain("a");
  ASSERT_EQ(sound_request_log().size(), 1u);
  EXPECT_EQ(last_request().file, ".\\waves\\1a.wav");
  EXPECT_EQ(last_request().key, 1);
  EXPECT_EQ(last_request().group_key, SPEECH_GROUP);
  EXPECT_EQ(last_request().flags, PLAY_TAGS | PLAY_STREAMED);
  // The first line is longer than the stream's buffer: the rest waits in
  // the voice's chain.
  write("waves/1a.wav", constant_wave(7000, 4000));
  play_voice_chain("a");
  const int slot = slot_of_key(1);
  ASSERT_NE(slot, 0);
  const std::vector<std::string> rest{".\\waves\\3a.wav", ".\\waves\\24an.wav"};
  EXPECT_EQ(chain_of(slot), rest);
  sound_guard guard(sound_lock);
  for (const sound_request* r = sound_voices[std::size_t(slot)].chain; r != nullptr; r = r->next) {
    EXPECT_EQ(r->kind, REQUEST_PLAY | REQUEST_SKIP_PLAYING);
    EXPECT_EQ(r->group_key, SPEECH_GROUP);
  }
}

TEST_F(Chatter, TheChainedLinesFollowEachOtherInTheCapture) {
  // Characters 43 and 49 share voice 24: the second line in that voice is
  // skipped; character 44 speaks in voice 25 between them.
  write("waves/24e.wav", constant_wave(200, 3000));
  write("waves/25e.wav", constant_wave(200, 6000));
  set_group_pan(SPEECH_GROUP, 0);
  person(0, 43, 0);
  person(1, 44, 0);
  person(2, 49, 0);
  mark({0, 1, 2});
  play_voice_chain("e");
  advance(1000);
  const std::vector<std::int16_t> left = left_channel();
  ASSERT_GE(left.size(), frame_at_ms(700));
  EXPECT_EQ(left[frame_at_ms(100)], 3000);
  EXPECT_EQ(left[frame_at_ms(300)], 6000);
  EXPECT_EQ(left[frame_at_ms(500)], 0);
}

TEST_F(Chatter, ASquadLineComesFromOneSelectedCharacterInTurn) {
  person(0, 0, 0).selected = 1;
  person(1, 1, 0).selected = 1;
  person(2, 2, 1).selected = 1;  // an enemy
  person(3, 3, 0).selected = 0;  // not selected
  person(4, 4, 0).selected = 1;
  unit_table[4].status = 1;       // dead
  person(5, 99, 0).selected = 1;  // no character
  person(6, 44, 3).selected = 1;  // an allied soldier (voice 25)
  for (int i = 0; i < 4; ++i) play_squad_line("e");
  const std::vector<std::string> expected{".\\waves\\1e.wav", ".\\waves\\2e.wav", ".\\waves\\25e.wav",
                                          ".\\waves\\1e.wav"};
  EXPECT_EQ(asked(), expected);
  // Only the speaker takes part.
  int participants = 0;
  for (const chatter_entry& e : chatter_state) participants += e.participants;
  EXPECT_EQ(participants, 1);
  // Nobody selected: nothing.
  for (unit_record& u : unit_table) u.selected = 0;
  play_squad_line("e");
  EXPECT_TRUE(sound_request_log().empty());
}

TEST_F(Chatter, UndergroundAGroupAnswerEchoesAsAWhole) {
  underground = 1;
  person(0, 0, 0);
  person(1, 1, 0);
  mark({0, 1});
  play_voice_chain("a");
  ASSERT_EQ(sound_request_log().size(), 4u);
  sound_guard guard(sound_lock);
  int delayed = 0;
  for (int s = 1; s < SOUND_VOICE_SLOTS; ++s) {
    const sound_voice& v = sound_voices[std::size_t(s)];
    if (v.state != VOICE_DELAYED) continue;
    ++delayed;
    const sound_request* first = v.delay.chain;
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->next, nullptr);
    EXPECT_STREQ(first->file.data(), ".\\waves\\1a.wav");
    EXPECT_STREQ(first->next->file.data(), ".\\waves\\2a.wav");
    for (const sound_request* r = first; r != nullptr; r = r->next) {
      EXPECT_EQ(r->key, 0);
      EXPECT_EQ(r->kind, REQUEST_PLAY);
      EXPECT_EQ(r->flags, PLAY_STREAMED | PLAY_NEW_VOICE);
      EXPECT_EQ(r->group_key, v.group_key);
    }
  }
  EXPECT_EQ(delayed, 3);
  // A chatter line echoes too.
  clear_sound_request_log();
  play_squad_chatter();
  EXPECT_EQ(sound_request_log().size(), 4u);
}

}  // namespace
