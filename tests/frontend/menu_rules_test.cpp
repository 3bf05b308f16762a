// The rules behind the menus and the end screens, without a window: the
// score's weights, categories, wrap and printed form; the hall of fame's
// order, limits, file and hostile tables; the slot-name file's records; the
// credits' version mark and the print scale.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/data_files.h"
#include "app/folders.h"
#include "frontend/credits.h"
#include "frontend/hall_of_fame.h"
#include "frontend/printing.h"
#include "frontend/record_fields.h"
#include "frontend/save_slots.h"
#include "frontend/score_counters.h"
#include "net/network.h"
#include "platform/faults.h"
#include "platform/files.h"
#include "platform/system_info.h"
#include "box_recorder.h"
#include "resources/string_table.h"
#include "temp_folder.h"
#include "world/level_start.h"
#include "world/level_state.h"
#include "world/unit_table.h"

namespace {

// Score, Hall and SlotNames are aliases of this one fixture, so their tests share its set-up while
// being reported under three names. The scores, modes and tables are globals that outlive a test,
// so SetUp puts back the ones these rules depend on.
class Rules : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder.path().empty());
    // Both the program's folder and the current folder point into the temporary one, so the
    // relative names read back below, such as fame/hall.fam, are found there.
    game_folder = folder.path();
    ASSERT_TRUE(plat::set_current_folder(game_folder));
    plat::set_flush_to_disk(false);
    // The tests below expect 25/12/97 and 14:05:09 from this clock; the 4 between month and day
    // shows in neither text. It is static because the override is handed its address, and the
    // object must outlive SetUp.
    static const plat::LocalTime christmas{1997, 12, 4, 25, 14, 5, 9, 0};
    plat::set_local_time_override(&christmas);
    reset_score_counters();
    mission_score_total = 0;
    points_only_mode = 0;
    level_number = 1;
    network_mode = 0;
    set_local_side(0);
    unit_table[7].status = 0;
    hall_of_fame = {};
  }
  void TearDown() override {
    // Done here as well as in the tests, so a fault still set when a test ends early does not
    // reach the next one.
    plat::fault_clear_all();
    plat::set_local_time_override(nullptr);
    set_local_side(0);
  }
  // GoogleTest builds a new fixture object for each test, so each starts in a folder of its own
  // with no file from the test before.
  TempFolder folder;
};

using Score = Rules;

// A category without a weight of its own comes back as its own number: -3 gives -3 and 250 gives
// 250.
TEST_F(Score, WeightsOfTheCategoriesAndOthersAsTheyCame) {
  const struct {
    int category, weight;
  } rows[] = {{0, 10}, {1, 2}, {2, 20}, {3, 2}, {4, 100}, {5, 1}, {6, 5}, {7, 1}, {8, 8}, {-3, -3}, {250, 250}};
  for (const auto& r : rows) EXPECT_EQ(score_weight(r.category), r.weight) << r.category;
}

// Counters 10, 5, 3, 4, 7 and one bonus: 100 + 10 + 60 + 8 + 7 + 100.
TEST_F(Score, TheExampleMissionScores285AndCategoriesOutsideTheTableGiveNothing) {
  // The index is the category, so the lone bonus stands at index 4, before the 7: 3 at index 2
  // times weight 20 gives 60, and 1 at index 4 times 100 gives 100.
  score_counters[0] = {10, 5, 3, 4, 1, 7, 0, 0};
  score_counters[1] = {200, 200, 200, 200, 200, 200, 200, 200};  // another player's record counts for nothing
  EXPECT_EQ(score_category(0), 100);
  EXPECT_EQ(score_category(2), 60);
  EXPECT_EQ(score_category(4), 100);
  EXPECT_EQ(score_category(5), 7);
  EXPECT_EQ(mission_score(), 285);
  // Where score_weight hands an unknown category back as a number, score_category gives 0: a
  // record has counters 0 to 7, and -1 and 8 are the first numbers outside it.
  for (int c : {-1, 8, 9, 1000}) EXPECT_EQ(score_category(c), 0) << c;
}

// Three conditions must hold together to withhold the bonus: level 8, a status other than 0 and no
// network. The last three rows each break one of them, and the bonus is back at 3 times 100.
TEST_F(Score, LevelEightWithholdsTheBonusWhenSlotSevenIsGoneInSinglePlay) {
  score_counters[0][4] = 3;
  const struct {
    int level;
    std::uint8_t status;
    std::int32_t network;
    int bonus;
  } rows[] = {{8, 1, 0, 0}, {8, 2, 0, 0}, {8, 0, 0, 300}, {8, 1, 2, 300}, {7, 1, 0, 300}};
  for (const auto& r : rows) {
    level_number = r.level;
    unit_table[7].status = r.status;
    network_mode = r.network;
    EXPECT_EQ(score_category(4), r.bonus) << r.level << " " << int(r.status) << " " << r.network;
  }
}

TEST_F(Score, PointsOnlyCountsCounterSevenAndBigCountsWrapTo16Bits) {
  score_counters[0] = {255, 255, 255, 255, 255, 255, 255, 9};
  // The weights of categories 0 to 6 add up to 140, so the sum is 35700, which wraps to -29836.
  // The 9 in counter 7 is not part of it; it counts in points-only mode, where it is the whole
  // score.
  EXPECT_EQ(mission_score(), std::int16_t(255 * 140 - 65536));
  points_only_mode = 1;
  EXPECT_EQ(mission_score(), 9);
}

// The part below a thousand is padded to three digits, so 1005 splits into 1 and 5 and prints as
// 1,005. There is a single comma however large the number, as in 1200,007, and a negative score
// gets none.
TEST_F(Score, ScoresPrintAsThousandsAndThreeDigits) {
  const struct {
    std::int32_t value;
    const char* text;
  } rows[] = {{1005, "1,005"}, {1050, "1,050"}, {1500, "1,500"}, {999, "999"},      {1200007, "1200,007"},
              {-5, "-5"},      {0, "0"},        {1000, "1,000"}, {32767, "32,767"}, {-1500, "-1500"}};
  for (const auto& r : rows) EXPECT_EQ(format_score(r.value), r.text) << r.value;
}

TEST_F(Score, AFreshCampaignClearsTheScoreAndEveryCounter) {
  mission_score_total = 777;
  // A counter in a record other than the local player's, to show that the reset goes through all
  // the records.
  score_counters[3][5] = 4;
  reset_campaign_score();
  EXPECT_EQ(mission_score_total, 0);
  for (const auto& r : score_counters)
    for (std::uint8_t c : r) EXPECT_EQ(c, 0);
}

// ---- hall of fame ----

using Hall = Rules;

// A hall kept on the disk: the table and its file hold the entries.
void fill_hall(std::initializer_list<int> scores, int level = 5) {
  std::size_t i = 0;
  for (int s : scores) {
    // Scores are stored in the order given, without sorting, so callers pass them highest first
    // and no more than the table holds. Entries past the last one given keep what memory held.
    hall_of_fame_entry& e = hall_of_fame[i++];
    e = {};
    const std::string name = "P" + std::to_string(s);
    // The copy leaves out the terminator; the entry cleared just above supplies the zero after the
    // name.
    std::memcpy(e.name.data(), name.c_str(), name.size());
    e.level = std::int8_t(level);
    e.score = std::int16_t(s);
  }
  EXPECT_EQ(write_hall_of_fame(), 1);
}

// Lists every entry in table order, unused ones included, so an expected list needs all ten
// values, with 0 for entries still zeroed.
std::vector<int> scores() {
  std::vector<int> out;
  for (const auto& e : hall_of_fame) out.push_back(e.score);
  return out;
}

TEST_F(Hall, ANewScoreTakesThePlaceItBeatsAndTheLastDropsOut) {
  fill_hall({900, 800, 700, 600, 500, 400, 300, 200, 100, 0});
  EXPECT_EQ(add_hall_of_fame_entry("Nouveau", 0, 3, 850), 1);
  EXPECT_EQ(scores(), (std::vector<int>{900, 850, 800, 700, 600, 500, 400, 300, 200, 100}));
  EXPECT_EQ(field_text(hall_of_fame[1].name.data(), 20), "Nouveau");
  EXPECT_EQ(field_text(hall_of_fame[1].date.data(), 9), "25/12/97");
  EXPECT_EQ(hall_of_fame[1].level, 3);
  // The table went to its file, whole, the folder made.
  EXPECT_EQ(folder.read("fame/hall.fam"), encode_hall_of_fame());
}

// Score decides first, then level. At 400 and level 5 the newcomer goes below the equal entry, to
// index 2; at 400 and level 6 the next one passes both of those but stays under 500.
TEST_F(Hall, EqualScoresGoBelowUnlessTheLevelIsHigher) {
  fill_hall({500, 400}, 5);
  add_hall_of_fame_entry("Egal", 0, 5, 400);
  EXPECT_EQ(field_text(hall_of_fame[2].name.data(), 20), "Egal");
  add_hall_of_fame_entry("Plus", 0, 6, 400);
  EXPECT_EQ(field_text(hall_of_fame[1].name.data(), 20), "Plus");
}

TEST_F(Hall, ResultsThatNeverEnter) {
  const std::array<char, 20> empty_name{};
  // The first four bytes are zero but text follows, so the name is refused even though its field
  // is not blank. Both arrays have the 20 bytes of the table's name field.
  const char late_name[20] = {0, 0, 0, 0, 'x'};
  struct row {
    const char* what;
    const char* name;
    std::uint8_t side;
    int level, score;
  } rows[] = {
      {"score 0", "A", 0, 3, 0},
      {"level 0", "A", 0, 0, 50},
      {"French level 18", "A", 1, 18, 50},
      {"name of four zeros", empty_name.data(), 0, 3, 50},
      {"name of four zeros then text", late_name, 0, 3, 50},
      {"null name", nullptr, 0, 3, 50},
  };
  for (const row& r : rows) {
    hall_of_fame = {};
    set_local_side(r.side);
    EXPECT_EQ(add_hall_of_fame_entry(r.name, r.side, r.level, r.score), 0) << r.what;
    EXPECT_TRUE(hall_rows().empty()) << r.what;
  }
  // A refused result writes nothing: after all six rows there is still no file.
  EXPECT_FALSE(std::filesystem::exists(folder / "fame/hall.fam"));
}

TEST_F(Hall, AFinishedFrenchCampaignShowsTerminéAndTheFrenchSide) {
  set_local_side(1);
  add_hall_of_fame_entry("Montcalm", 1, 37, 1234);
  const std::vector<hall_row> rows = hall_rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_TRUE(rows[0].finished);
  EXPECT_EQ(rows[0].side, "Fr.");
  // The hall prints plain digits, without the comma that format_score would put in.
  EXPECT_EQ(rows[0].score, "1234");
  // The French level 37 is stored as 19, which is 18 less. By the same count French level 18 comes
  // to 0, the level refused in the test above.
  EXPECT_EQ(hall_of_fame[0].level, 19);
}

TEST_F(Hall, AfterClearingAnyPositiveResultEntersFirst) {
  fill_hall({900, 800, 700, 600, 500, 400, 300, 200, 100, 50});
  clear_hall_of_fame();
  for (const auto& e : hall_of_fame) {
    // Cleared entries hold -1, below the 0 of a zeroed entry, so even a score of 1 beats them all
    // and lands at index 0.
    EXPECT_EQ(e.score, -1);
    EXPECT_EQ(e.name[0], 0);
  }
  EXPECT_TRUE(hall_rows().empty());
  add_hall_of_fame_entry("Premier", 0, 2, 1);
  EXPECT_EQ(field_text(hall_of_fame[0].name.data(), 20), "Premier");
}

// A long campaign's score stays the best, not a negative one shown nowhere.
TEST_F(Hall, ScoresBeyondSixteenBitsAreHeldAtTheEnds) {
  fill_hall({30000, 20000});
  // Cut to 16 bits, 40000 would become -25536 and sink to the bottom; it is held at 32767 instead.
  add_hall_of_fame_entry("Long", 0, 19, 40000);
  EXPECT_EQ(hall_of_fame[0].score, 32767);
  ASSERT_FALSE(hall_rows().empty());
  EXPECT_EQ(hall_rows()[0].score, "32767");
  // Below -32768 a result is held there too: it beats only a lower entry.
  hall_of_fame = {};
  for (auto& e : hall_of_fame) e.score = -32768;
  // The file still holds the table with the 32767 entry; writing it again makes file and memory
  // agree before the next result is added.
  ASSERT_EQ(write_hall_of_fame(), 1);
  // Held at -32768 the result ties with every entry, and its level 2 against their 0 puts it
  // first.
  add_hall_of_fame_entry("Bas", 0, 2, -40000);
  EXPECT_EQ(hall_of_fame[0].level, 2);
  EXPECT_EQ(hall_of_fame[0].score, -32768);
}

// A run that enters a result before its hall window was ever opened (the
// table in memory still empty) enters it among the entries of the file.
TEST_F(Hall, AnEarlierHallKeepsItsEntries) {
  fill_hall({900, 500, 100});
  hall_of_fame = {};
  // With the table in memory empty, the file is read before the result is placed, so 600 lands
  // between 900 and 500. Without that read the new table would replace the older entries on the
  // disk.
  EXPECT_EQ(add_hall_of_fame_entry("Nouveau", 0, 3, 600), 1);
  EXPECT_EQ(scores(), (std::vector<int>{900, 600, 500, 100, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(folder.read("fame/hall.fam"), encode_hall_of_fame());
  const std::vector<hall_row> rows = hall_rows();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].name, "P900");
  EXPECT_EQ(rows[1].name, "Nouveau");
  EXPECT_EQ(rows[3].name, "P100");

  // A file that is there but cannot be read is not written over: the result
  // does not enter, and the player is told.
  BoxRecorder boxes;
  const std::vector<std::uint8_t> kept = folder.read("fame/hall.fam");
  hall_of_fame = {};
  plat::fault_set(plat::Fault::file_read, 0, -1);
  EXPECT_EQ(add_hall_of_fame_entry("Autre", 0, 3, 700), 0);
  plat::fault_clear_all();
  EXPECT_EQ(folder.read("fame/hall.fam"), kept);
  ASSERT_EQ(BoxRecorder::shown().size(), 1u);
  // A search by rfind from position 0 that returns 0 means the text starts with these words;
  // whatever follows them is not compared. The accented letters are single Latin-1 bytes.
  EXPECT_EQ(BoxRecorder::shown()[0].text.rfind("Le Tableau d'Honneur n'a pas pu \xEAtre enregistr\xE9.", 0), 0u);
}

TEST_F(Hall, ANameTakesAtMostNineteenBytes) {
  const char long_name[40] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  add_hall_of_fame_entry(long_name, 0, 2, 10);
  // Of the 26 letters, A to S are kept: 19 bytes, which leaves the last of the field's 20 for the
  // terminator.
  EXPECT_EQ(field_text(hall_of_fame[0].name.data(), 20), "ABCDEFGHIJKLMNOPQRS");
  EXPECT_EQ(hall_of_fame[0].name[19], 0);
}

TEST_F(Hall, AHostileFileIsShownWithinItsFields) {
  std::vector<std::uint8_t> file(hall_file_bytes, 'Z');  // no terminator anywhere
  for (std::size_t i = 0; i < hall_entries; ++i) {
    std::uint8_t* e = file.data() + i * hall_entry_bytes;
    e[20] = std::uint8_t(i);        // side
    e[21] = std::uint8_t(i * 30);   // level: above 127 is negative
    // This is the low byte of the score and the next one the high byte, so 0x80 there sets the
    // sign and makes entries 0, 3, 6 and 9 negative.
    e[22] = std::uint8_t(i * 7);    // score
    e[23] = i % 3 == 0 ? 0x80 : 0;  // every third negative
  }
  // Entry 4 would otherwise be shown, with level 120 and score 28; its first name byte alone hides
  // it. Entries 5, 7 and 8 drop out by level: 5 times 30 is 150, read as -106.
  file[4 * hall_entry_bytes] = 255;  // a name starting 255 is hidden
  folder.write("fame/hall.fam", file);
  read_hall_of_fame();
  // Reading changes none of the odd values: encoding the table gives back the same bytes. The
  // limits are applied when the rows are made.
  EXPECT_EQ(encode_hall_of_fame(), file);
  const std::vector<hall_row> rows = hall_rows();
  ASSERT_EQ(rows.size(), 2u);  // entries 1 and 2: score above 0, level 30 and 60
  for (const hall_row& r : rows) {
    EXPECT_EQ(r.name, std::string(20, 'Z'));
    EXPECT_EQ(r.date, std::string(9, 'Z'));
    // The rows come from sides 1 and 2, so a side of 2 is shown as French too.
    EXPECT_EQ(r.side, "Fr.");
  }
  // A short file replaces only what it holds.
  hall_of_fame = {};
  // An entry takes 34 bytes, so 40 bytes fill the first and reach six bytes into the second: its
  // name has index 5 from the file and index 6 still zero.
  folder.write("fame/hall.fam", std::vector<std::uint8_t>(40, 'Y'));
  read_hall_of_fame();
  EXPECT_EQ(hall_of_fame[0].name[0], 'Y');
  EXPECT_EQ(hall_of_fame[1].name[5], 'Y');
  EXPECT_EQ(hall_of_fame[1].name[6], 0);
}

TEST_F(Hall, AFailedWriteKeepsTheFile) {
  BoxRecorder boxes;
  fill_hall({500});
  ASSERT_EQ(write_hall_of_fame(), 1);
  const std::vector<std::uint8_t> before = folder.read("fame/hall.fam");
  for (plat::Fault f :
       {plat::Fault::file_write, plat::Fault::file_rename, plat::Fault::file_create, plat::Fault::file_flush}) {
    BoxRecorder::shown().clear();
    plat::fault_set(f, 0, -1);
    add_hall_of_fame_entry("Perdu", 0, 2, 900);
    plat::fault_clear_all();
    EXPECT_EQ(folder.read("fame/hall.fam"), before) << int(f);
    // The table in memory goes back as well. Otherwise the 900 would stay on top there and reach
    // the file with the next write that succeeds.
    EXPECT_EQ(encode_hall_of_fame(), before) << int(f);
    // And it is told.
    ASSERT_EQ(BoxRecorder::shown().size(), 1u) << int(f);
    EXPECT_EQ(BoxRecorder::shown()[0].text.rfind("Le Tableau d'Honneur n'a pas pu \xEAtre enregistr\xE9.", 0), 0u);
  }
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder / "fame"))
    left.push_back(entry.path().filename());
  // A failed write also leaves no half-made file beside the hall.
  EXPECT_EQ(left, (std::vector<std::string>{"hall.fam"}));
}

// ---- the slot names file ----

using SlotNames = Rules;

TEST_F(SlotNames, ASaveNamesItsSlotWithTheDateAndTimeAtItsOffsets) {
  // A record has 39 bytes: name from 0, date from 20, time from 29 and the used mark at 38. Slot 3
  // therefore starts at byte 117, and ten slots make 390.
  current_save_slot = 3;
  std::memset(player_name, 0, sizeof player_name);
  std::strcpy(player_name, "Rogers");
  write_save_names();
  const std::vector<std::uint8_t> file = folder.read("saves/save.nme");
  ASSERT_EQ(file.size(), 390u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&file[3 * 39]), 6), "Rogers");
  // Nine bytes are compared, the eight characters and the terminator that ends the field.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&file[20 + 3 * 39]), 9), std::string("25/12/97", 9));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&file[29 + 3 * 39]), 9), std::string("14:05:09", 9));
  EXPECT_EQ(file[38 + 3 * 39], 1);
  for (int slot : {0, 1, 2, 4, 9}) EXPECT_EQ(file[38 + 39 * std::size_t(slot)], 0) << slot;
  // A path of no slot names nothing.
  current_save_slot = -1;
  std::strcpy(player_name, "Autre");
  write_save_names();
  EXPECT_EQ(folder.read("saves/save.nme"), file);
}

TEST_F(SlotNames, TheOtherSlotsKeepWhatTheFileHolds) {
  std::vector<std::uint8_t> file(390, 0);
  std::memcpy(&file[39 * 7], "Ancien", 6);
  file[39 * 7 + 38] = 1;
  folder.write("saves/save.nme", file);
  save_slot_table = {};  // the list was never opened in this run
  current_save_slot = 2;
  std::strcpy(player_name, "Neuf");
  // The write has to take slot 7 from the file and replace the record of slot 2 alone; written
  // from the emptied table, the file would lose the older name.
  write_save_names();
  const std::vector<std::uint8_t> now = folder.read("saves/save.nme");
  EXPECT_EQ(now[39 * 7 + 38], 1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&now[39 * 7]), 6), "Ancien");
  EXPECT_EQ(now[39 * 2 + 38], 1);
}

TEST_F(SlotNames, ShortAndHostileFilesShowWithinTheirFields) {
  std::vector<std::uint8_t> file(390, 'Q');  // no terminator, every used byte 'Q'
  folder.write("saves/save.nme", file);
  ASSERT_TRUE(read_save_names());
  for (int slot = 0; slot < 10; ++slot) {
    const save_slot_row row = save_slot_row_of(slot);
    EXPECT_TRUE(row.used);
    EXPECT_EQ(row.name, std::string(20, 'Q'));
    EXPECT_EQ(row.date, std::string(9, 'Q'));
    EXPECT_EQ(row.time, std::string(9, 'Q'));
  }
  // These 49 bytes hold slot 0 whole and ten bytes of slot 1's name. Its used mark would be at
  // byte 77, so the slot shows a name and still counts as empty.
  folder.write("saves/save.nme", std::vector<std::uint8_t>(39 + 10, 'R'));
  ASSERT_TRUE(read_save_names());
  EXPECT_TRUE(save_slot_row_of(0).used);
  EXPECT_EQ(save_slot_row_of(1).name, std::string(10, 'R'));
  EXPECT_FALSE(save_slot_row_of(1).used);  // slots the file does not reach are empty
  EXPECT_FALSE(save_slot_row_of(9).used);
  // Slots just outside 0 to 9 give an unused row, and slot 10 an empty file name, rather than
  // reaching past the table.
  EXPECT_FALSE(save_slot_row_of(-1).used);
  EXPECT_FALSE(save_slot_row_of(10).used);
  EXPECT_EQ(save_slot_file(10), "");
  EXPECT_EQ(save_slot_file(4), ".\\saves\\game4.sav");
}

TEST_F(SlotNames, AFailedWriteKeepsTheFileAndTheTable) {
  current_save_slot = 1;
  std::strcpy(player_name, "Premier");
  write_save_names();
  const std::vector<std::uint8_t> before = folder.read("saves/save.nme");
  for (plat::Fault f :
       {plat::Fault::file_write, plat::Fault::file_rename, plat::Fault::file_create, plat::Fault::file_flush}) {
    current_save_slot = 5;
    plat::fault_set(f, 0, -1);
    write_save_names();
    plat::fault_clear_all();
    EXPECT_EQ(folder.read("saves/save.nme"), before) << int(f);
    EXPECT_EQ(encode_save_names(), before) << int(f);
  }
  // A names file that exists but cannot be read is left alone, and told.
  BoxRecorder boxes;
  // The write reads the existing file first to keep the other slots, so when it cannot be opened
  // the write is given up and returns false.
  plat::fault_set(plat::Fault::file_open, 0, -1);
  current_save_slot = 6;
  EXPECT_FALSE(write_save_names());
  plat::fault_clear_all();
  EXPECT_EQ(folder.read("saves/save.nme"), before);
  ASSERT_EQ(BoxRecorder::shown().size(), 1u);
  EXPECT_EQ(BoxRecorder::shown()[0].text.rfind(res::find_string(22008), 0), 0u);
}

// ---- credits and printing ----

TEST(Credits, TheFirstVersionMarkShowsOneZeroTwo) {
  // The character after the first 1.0 becomes a 2, and later marks stay as they are. A text that
  // ends in 1.0 grows by one character, while 1. without the zero does not match.
  const struct {
    const char* in;
    const char* out;
  } rows[] = {{"Version 1.00~et 1.00", "Version 1.02~et 1.00"},
              {"sans version", "sans version"},
              {"1.0", "1.02"},
              {"fin 1.", "fin 1."},
              {"", ""}};
  for (const auto& r : rows) {
    // The buffer is zeroed and larger than the texts, so a 2 written over the end of 1.0 still has
    // a terminator after it. The length passed leaves out the last byte for the same reason.
    std::array<char, 40> text{};
    std::memcpy(text.data(), r.in, std::strlen(r.in));
    mark_credits_version(text.data(), text.size() - 1);
    EXPECT_STREQ(text.data(), r.out) << r.in;
  }
}

// The scale is the width as a percentage of 700, held at 100: 576 gives 82, 640 gives 91, and 800
// and 900 would exceed 100. A width of 0 gives 100 as well, not an empty print.
TEST(Printing, AWindowScalesToItsShareOfA700PixelPage) {
  EXPECT_EQ(print_scaling(100, 800), 100);
  EXPECT_EQ(print_scaling(22, 576), 82);
  EXPECT_EQ(print_scaling(4, 640), 91);
  EXPECT_EQ(print_scaling(4, 900), 100);
  EXPECT_EQ(print_scaling(4, 0), 100);
}

}  // namespace
