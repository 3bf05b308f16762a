/*
 * Answers what a tile code means for movement, for sight and for buildings. The data are short
 * lists of code ranges, which set_codes spreads into tables with one entry per code, so that a
 * lookup is a single index. The sight and building tables are built at compile time and are ready
 * at once. The movement table is a writable global that holds zeros, so blocks nothing, until
 * init_tile_attributes has run.
 */
#include "world/tile_attributes.h"

#include <span>

namespace {

// Both ends belong to the range, so a single code is written twice, as in {436, 436}.
struct code_range {
  std::uint16_t first;
  std::uint16_t last;
};

constexpr code_range blocking_codes[] = {
    {427, 432},   {436, 436},   {443, 443},   {445, 445},   {449, 454},   {461, 462},   {465, 467},   {472, 472},
    {474, 474},   {479, 480},   {485, 486},   {491, 492},   {497, 498},   {503, 509},   {511, 511},   {513, 516},
    {520, 521},   {525, 526},   {530, 531},   {535, 550},   {552, 552},   {558, 558},   {564, 568},   {570, 574},
    {582, 588},   {593, 596},   {598, 600},   {604, 608},   {610, 612},   {616, 618},   {623, 625},   {628, 635},
    {645, 645},   {650, 650},   {655, 655},   {659, 662},   {669, 673},   {679, 681},   {683, 688},   {694, 699},
    {701, 702},   {704, 705},   {707, 708},   {710, 711},   {713, 714},   {716, 716},   {719, 720},   {722, 729},
    {731, 732},   {738, 742},   {744, 746},   {748, 752},   {758, 871},   {875, 892},   {894, 912},   {915, 997},
    {1150, 1170}, {1172, 1173}, {1184, 1185}, {1190, 1191}, {1194, 1195}, {1201, 1207}, {1209, 1229}, {1232, 1239},
    {1242, 1244}, {1248, 1282}, {1284, 1286}, {1298, 1300}, {1305, 1306}, {1309, 1311}, {1313, 1314}, {1317, 1317},
    {1321, 1322}, {1325, 1326}, {1329, 1330}, {1350, 1350}, {1356, 1360}, {1373, 1373}, {1381, 1381}, {1393, 1395},
    {1400, 1401}, {1409, 1409}, {1415, 1415}, {1417, 1417}, {1427, 1429}, {1437, 1437}, {1509, 1509}, {1514, 1514},
    {1518, 1519}, {1523, 1524}, {1528, 1529}, {1532, 1533}, {1538, 1538}, {1546, 1546}, {1550, 1555}, {1562, 1562},
    {1566, 1566}, {1570, 1570}, {1574, 1574}, {1577, 1578}, {1581, 1583}, {1585, 1586}, {1597, 1597}, {1601, 1601},
    {1614, 1614}, {1616, 1617}, {1623, 1623}};

// Separate from the movement list, and neither contains the other: 279 stops sight but not
// movement, 427 movement but not sight.
constexpr code_range sight_blocking_codes[] = {
    {279, 280},   {295, 296},   {311, 312},   {343, 344},   {352, 352},   {376, 376},   {380, 380},   {401, 402},
    {408, 409},   {428, 428},   {430, 430},   {432, 432},   {443, 443},   {445, 445},   {452, 452},   {461, 462},
    {465, 467},   {472, 472},   {486, 486},   {491, 491},   {504, 505},   {508, 509},   {511, 511},   {513, 513},
    {515, 516},   {520, 521},   {526, 526},   {530, 530},   {536, 536},   {538, 538},   {540, 550},   {552, 552},
    {558, 558},   {564, 568},   {570, 574},   {582, 582},   {584, 584},   {586, 588},   {593, 596},   {598, 599},
    {604, 608},   {610, 611},   {616, 618},   {623, 625},   {628, 629},   {638, 638},   {643, 643},   {648, 648},
    {653, 653},   {658, 658},   {852, 852},   {854, 855},   {858, 859},   {862, 863},   {868, 871},   {879, 880},
    {888, 891},   {894, 895},   {997, 997},   {1195, 1195}, {1232, 1234}, {1238, 1238}, {1519, 1519}, {1523, 1523},
    {1529, 1529}, {1532, 1532}, {1538, 1538}, {1551, 1555}, {1562, 1562}, {1566, 1566}, {1570, 1570}, {1574, 1574}};

// Every code of the ranges set to `value` in a table indexed by code.
template <typename T, std::size_t N>
constexpr void set_codes(std::array<T, N>& table, std::span<const code_range> ranges, T value) {
  // The c < N test drops codes past the table's end. The counter is an int, so it can step past
  // any 16-bit `last` without wrapping.
  for (const code_range& r : ranges)
    for (int c = r.first; c <= r.last && c < int(N); ++c) table[std::size_t(c)] = value;
}

}  // namespace

std::array<std::uint8_t, tile_code_count> tile_ground_types{};

// Clears the whole table first, so a second call gives the same result and loses whatever other
// bits were set in between.
void init_tile_attributes() {
  tile_ground_types.fill(0);
  set_codes(tile_ground_types, blocking_codes, std::uint8_t(1));
}

// Looked up once per cell of every line of sight: a table, not a scan.
bool tile_sight_blocking(int code) {
  static constexpr auto table = [] {
    std::array<bool, tile_code_count> t{};
    set_codes(t, sight_blocking_codes, true);
    return t;
  }();
  // The range tests must come before the index: -1 and 1625 give false without touching the table.
  return code >= 0 && code < tile_code_count && table[std::size_t(code)];
}

namespace {

// The building codes lie in the gaps of the two blocking lists: 436 and 443 block movement and so
// are left out here. A code added to a building should be checked against both lists.
constexpr code_range building_1[] = {{433, 435}, {438, 442}, {446, 448}};
constexpr code_range building_2[] = {{459, 460}, {463, 464}, {468, 471}, {475, 478},
                                     {481, 484}, {487, 490}, {493, 496}, {499, 502}};
constexpr code_range building_3[] = {{510, 510}, {512, 512}, {517, 519}, {522, 524}, {527, 529}, {532, 534}};
constexpr code_range building_4[] = {{553, 557}, {559, 563}};
constexpr code_range building_5[] = {{589, 592}, {597, 597}, {601, 603}, {609, 609},
                                     {613, 615}, {619, 622}, {626, 627}};

}  // namespace

// Looked up once per cell of every drawn view: a table, not a scan.
int building_of_tile(int code) {
  static constexpr auto table = [] {
    // The buildings' ranges do not overlap.
    std::array<std::uint8_t, tile_code_count> t{};
    // With no overlap the order of these calls does not matter; a code listed twice would take the
    // later number.
    set_codes(t, building_1, std::uint8_t(1));
    set_codes(t, building_2, std::uint8_t(2));
    set_codes(t, building_3, std::uint8_t(3));
    set_codes(t, building_4, std::uint8_t(4));
    set_codes(t, building_5, std::uint8_t(5));
    return t;
  }();
  // Codes outside the table count as no building, as do those no range names.
  return code >= 0 && code < tile_code_count ? table[std::size_t(code)] : 0;
}
