// The map laid out as a player draws it: directions from the words, the grid from location 0,
// levels from up and down, the nearest free cell, parts side by side, pairs of ways as one line,
// stubs for the ways no line shows.
#include "export/map/map_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/demo/demo_game.h"
#include "tests/kit/case_name.h"
#include "tests/kit/opcodes.h"
#include "tests/kit/paw_game.h"

namespace zarnel::exporter {
namespace {

using kit::PrintTo;

struct DirectionCase {
  std::string name;
  std::vector<kit::Word> vocabulary;
  int word;
  Direction direction;
};

class DirectionOfTest : public ::testing::TestWithParam<DirectionCase> {};

TEST_P(DirectionOfTest, IsRecognisedFromTheWordsOfTheNumber) {
  kit::PawGame game;
  game.vocabulary = GetParam().vocabulary;
  const Spectrum image = kit::Lay(game);
  const Database database(image);
  EXPECT_EQ(DirectionOf(database.vocabulary(), GetParam().word), GetParam().direction);
}

INSTANTIATE_TEST_SUITE_P(
    Words, DirectionOfTest,
    ::testing::Values(
        DirectionCase{"a verb N", {{"N", 40, kit::kVerb}}, 40, Direction::kNorth},
        DirectionCase{"a noun NORTE", {{"NORTE", 40, kit::kNoun}}, 40, Direction::kNorth},
        DirectionCase{"O is west", {{"O", 40, kit::kVerb}}, 40, Direction::kWest},
        DirectionCase{"SO is southwest", {{"SO", 40, kit::kVerb}}, 40, Direction::kSouthwest},
        DirectionCase{"NO is northwest", {{"NO", 40, kit::kVerb}}, 40, Direction::kNorthwest},
        DirectionCase{"ENTRA is in", {{"ENTRA", 40, kit::kVerb}}, 40, Direction::kIn},
        DirectionCase{"SALIR is out", {{"SALIR", 40, kit::kVerb}}, 40, Direction::kOut},
        DirectionCase{"ARRIB is up", {{"ARRIB", 40, kit::kVerb}}, 40, Direction::kUp},
        DirectionCase{"a synonym after a word that is none",
                      {{"GO", 40, kit::kVerb}, {"SE", 40, kit::kVerb}},
                      40,
                      Direction::kSoutheast},
        DirectionCase{
            "a word of another number", {{"N", 41, kit::kVerb}}, 40, Direction::kNoDirection},
        DirectionCase{"an adjective does not count",
                      {{"N", 40, kit::kAdjective}},
                      40,
                      Direction::kNoDirection},
        DirectionCase{
            "a word beats the numbering", {{"NORTH", 3, kit::kVerb}}, 3, Direction::kNorth},
        DirectionCase{"3 without words is south", {}, 3, Direction::kSouth},
        DirectionCase{
            "5 whose word is none is west", {{"LOOK", 5, kit::kVerb}}, 5, Direction::kWest},
        DirectionCase{"11 is down", {}, 11, Direction::kDown},
        DirectionCase{"12 is none", {}, 12, Direction::kNoDirection},
        DirectionCase{"1 is none", {}, 1, Direction::kNoDirection}),
    kit::ByName);

// Word numbers of the games below, none of them from the authoring system's numbering.
constexpr int kN = 40, kS = 41, kE = 42, kW = 43, kNe = 44, kUp = 45, kDown = 46, kIn = 47,
              kOut = 48;

const std::vector<kit::Word> kCompass = {
    {"N", kN, kit::kVerb},    {"S", kS, kit::kVerb},      {"E", kE, kit::kVerb},
    {"W", kW, kit::kVerb},    {"NE", kNe, kit::kVerb},    {"U", kUp, kit::kVerb},
    {"D", kDown, kit::kVerb}, {"ENTER", kIn, kit::kVerb}, {"OUT", kOut, kit::kVerb}};

MapLayout LayOut(const kit::PawGame& game) {
  const Spectrum image = kit::Lay(game);
  const Database database(image);
  return LayOutMap(database, GatherReferences(database));
}

Cell Minus(Cell a, Cell b) {
  return {a.x - b.x, a.y - b.y, a.level - b.level};
}

// Each location's cell, from location 0's.
std::vector<Cell> FromTheFirst(const MapLayout& layout) {
  std::vector<Cell> relative;
  for (const Cell cell : layout.locations) relative.push_back(Minus(cell, layout.locations[0]));
  return relative;
}

// Each stub as from, to, kind, slot, missing and its words.
std::vector<std::vector<int>> Stubs(const MapLayout& layout) {
  std::vector<std::vector<int>> stubs;
  for (const MapStub& stub : layout.stubs) {
    std::vector<int> row = {stub.from, stub.to, static_cast<int>(stub.kind), stub.slot,
                            stub.missing};
    row.insert(row.end(), stub.words.begin(), stub.words.end());
    stubs.push_back(row);
  }
  return stubs;
}

constexpr int kUpStub = static_cast<int>(StubKind::kUp);
constexpr int kDownStub = static_cast<int>(StubKind::kDown);
constexpr int kWordStub = static_cast<int>(StubKind::kWord);
constexpr int kMoveStub = static_cast<int>(StubKind::kMove);

// Each compass word moves location 1 one step from location 0, the way a player draws it.
TEST(MapLayout, EachCompassDirectionIsItsOwnStep) {
  const struct {
    const char* word;
    Cell step;  // of location 1 from location 0
  } directions[] = {{"N", {0, 1}},  {"S", {0, -1}},  {"E", {1, 0}},   {"W", {-1, 0}},
                    {"NE", {1, 1}}, {"NW", {-1, 1}}, {"SE", {1, -1}}, {"SW", {-1, -1}}};
  for (const auto& direction : directions) {
    SCOPED_TRACE(direction.word);
    kit::PawGame game;
    game.vocabulary = {{direction.word, kN, kit::kVerb}};
    game.locations = {{"0", {{kN, 1}}}, {"1", {}}};
    const MapLayout layout = LayOut(game);
    EXPECT_EQ(Minus(layout.locations[1], layout.locations[0]), direction.step);
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_EQ(layout.lines[0].step, direction.step);
    EXPECT_FALSE(layout.lines[0].bent);
  }
}

TEST(MapLayout, TakenCellsMoveALocationToTheNearestFreeCellAndBendItsLine) {
  kit::PawGame game;
  game.vocabulary = kCompass;
  // 0 at the origin; 1 east of it; 2 north of it; 3 east of 2 and so north of 1; 4 north of 1,
  // where 3 is; 5 entered from 0, beside it.
  game.locations = {{"0", {{kE, 1}, {kN, 2}, {kIn, 5}}},
                    {"1", {{kN, 3}, {kN, 4}}},
                    {"2", {{kE, 3}}},
                    {"3", {}},
                    {"4", {}},
                    {"5", {}}};
  const MapLayout layout = LayOut(game);
  EXPECT_EQ(FromTheFirst(layout),
            (std::vector<Cell>{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {1, 2}, {-1, 0}}));
  std::vector<std::vector<int>> lines;
  for (const MapLine& line : layout.lines) {
    lines.push_back({line.from, line.to, line.bent, line.words.front()});
  }
  EXPECT_EQ(lines, (std::vector<std::vector<int>>{{0, 1, false, kE},
                                                  {0, 2, false, kN},
                                                  {1, 3, false, kN},
                                                  {1, 4, true, kN},
                                                  {2, 3, false, kE}}));
  EXPECT_EQ(Stubs(layout), (std::vector<std::vector<int>>{{0, 5, kWordStub, 0, false, kIn}}));
}

TEST(MapLayout, APairOfWaysIsOneLineALoopAStubAndAMissingLocationANodeBesideItsExit) {
  kit::PawGame game;
  game.vocabulary = kCompass;
  game.locations = {{"0", {{kE, 1}, {kNe, 1}, {kS, 9}}}, {"1", {{kW, 0}, {kN, 1}}}};
  const MapLayout layout = LayOut(game);
  ASSERT_EQ(layout.lines.size(), 2u);
  const MapLine& pair = layout.lines[0];
  EXPECT_EQ(pair.from, 0);
  EXPECT_EQ(pair.to, 1);
  EXPECT_EQ(pair.words, (std::vector<int>{kE, kNe}));
  EXPECT_EQ(pair.words_back, (std::vector<int>{kW}));
  EXPECT_FALSE(pair.bent);
  const MapLine& missing = layout.lines[1];
  EXPECT_TRUE(missing.missing);
  EXPECT_EQ(missing.to, 9);
  EXPECT_TRUE(missing.words_back.empty());
  // A way back to the same location is no line: a stub at its box.
  EXPECT_EQ(Stubs(layout), (std::vector<std::vector<int>>{{1, 1, kWordStub, 0, false, kN}}));
  ASSERT_EQ(layout.missing.size(), 1u);
  EXPECT_EQ(layout.missing[0].number, 9);
  EXPECT_EQ(Minus(layout.missing[0].cell, layout.locations[0]), (Cell{0, -1}));
}

TEST(MapLayout, PartsNothingConnectsStandSideBySideTopsAligned) {
  kit::PawGame game;
  game.vocabulary = kCompass;
  // 0 and its north 1; 2 and its south 3; 4 alone; 5 reached from 4 by a GOTO only.
  game.locations = {{"0", {{kN, 1}}}, {"1", {}}, {"2", {{kS, 3}}}, {"3", {}}, {"4", {}}, {"5", {}}};
  using enum kit::Op;
  game.processes = {{{20, 30, {AT, 4, GOTO, 5}}}};
  const MapLayout layout = LayOut(game);
  const std::vector<Cell>& at = layout.locations;
  EXPECT_EQ(Minus(at[1], at[0]), (Cell{0, 1}));
  EXPECT_EQ(Minus(at[3], at[2]), (Cell{0, -1}));
  EXPECT_EQ(at[1].y, at[2].y);  // the tops
  EXPECT_EQ(at[2].y, std::max(at[4].y, at[5].y));
  EXPECT_LT(at[0].x, at[2].x);
  EXPECT_LT(at[2].x, at[4].x);
  EXPECT_EQ(std::abs(at[5].x - at[4].x) + std::abs(at[5].y - at[4].y), 1);
  EXPECT_EQ(layout.moves, (std::vector<Move>{{4, 5, 20, 30}}));
}

// Up and down chains: each up or down a level, on the same cell where it is free, the nearest
// free cell of its level where it is not; the levels from the lowest up; every up and down exit a
// stub at the top or bottom of its box, the stubs of one side of a box one beside the other.
TEST(MapLayout, UpAndDownChainsMakeLevels) {
  kit::PawGame game;
  game.vocabulary = kCompass;
  game.locations = {{"0", {{kN, 1}, {kUp, 2}, {kDown, 5}}},
                    {"1", {{kUp, 7}, {kS, 0}}},
                    {"2", {{kN, 3}, {kDown, 0}}},
                    {"3", {{kUp, 4}, {kUp, 8}}},
                    {"4", {}},
                    {"5", {{kDown, 6}, {kUp, 0}}},
                    {"6", {}},
                    {"7", {}},
                    {"8", {}}};
  const MapLayout layout = LayOut(game);
  // Up from 0 to 2 and 1 to 7 on the same cells; 3, north of 2, where 7 already is, to the cell
  // north of 7; 8 up from 3, where 4 already is, to the cell north of 4.
  EXPECT_EQ(FromTheFirst(layout), (std::vector<Cell>{{0, 0, 0},
                                                     {0, 1, 0},
                                                     {0, 0, 1},
                                                     {0, 2, 1},
                                                     {0, 2, 2},
                                                     {0, 0, -1},
                                                     {0, 0, -2},
                                                     {0, 1, 1},
                                                     {0, 3, 2}}));
  std::vector<int> levels;
  for (const MapLevel& level : layout.levels) levels.push_back(level.level);
  EXPECT_EQ(levels, (std::vector<int>{-2, -1, 0, 1, 2}));
  const MapLevel& top = layout.levels.back();
  EXPECT_EQ(Minus(top.low, layout.locations[0]), (Cell{0, 2, 2}));
  EXPECT_EQ(Minus(top.high, layout.locations[0]), (Cell{0, 3, 2}));
  std::vector<std::vector<int>> lines;
  for (const MapLine& line : layout.lines) lines.push_back({line.from, line.to, line.bent});
  EXPECT_EQ(lines, (std::vector<std::vector<int>>{{0, 1, false}, {2, 3, true}}));
  EXPECT_EQ(Stubs(layout), (std::vector<std::vector<int>>{{0, 2, kUpStub, 0, false, kUp},
                                                          {0, 5, kDownStub, 0, false, kDown},
                                                          {1, 7, kUpStub, 0, false, kUp},
                                                          {2, 0, kDownStub, 0, false, kDown},
                                                          {3, 4, kUpStub, 0, false, kUp},
                                                          {3, 8, kUpStub, 1, false, kUp},
                                                          {5, 0, kUpStub, 0, false, kUp},
                                                          {5, 6, kDownStub, 0, false, kDown}}));
}

// The demo's 0 NORTH 1 UP 3 NORTH 4 UP 5: 3 and 4 on level +1, 5 on level +2, and no word of a
// line is up or down.
TEST(MapLayout, TheDemosTowerStandsOnThreeLevels) {
  const Spectrum image = kit::Lay(kit::DemoGame());
  const Database database(image);
  const MapLayout layout = LayOutMap(database, GatherReferences(database));
  std::vector<int> levels;
  for (const Cell cell : layout.locations) levels.push_back(cell.level);
  EXPECT_EQ(levels, (std::vector<int>{0, 0, 0, 1, 1, 2}));
  EXPECT_EQ(Minus(layout.locations[3], layout.locations[1]), (Cell{0, 0, 1}));
  EXPECT_EQ(Minus(layout.locations[4], layout.locations[3]), (Cell{0, 1, 0}));
  for (const MapLine& line : layout.lines) {
    for (const std::vector<int>* words : {&line.words, &line.words_back}) {
      for (const int word : *words) {
        const Direction direction = DirectionOf(database.vocabulary(), word);
        EXPECT_NE(direction, Direction::kUp) << line.from << " to " << line.to;
        EXPECT_NE(direction, Direction::kDown) << line.from << " to " << line.to;
      }
    }
  }
  EXPECT_EQ(Stubs(layout), (std::vector<std::vector<int>>{{1, 3, kUpStub, 0, false, 10},
                                                          {3, 1, kDownStub, 0, false, 11},
                                                          {4, 5, kUpStub, 0, false, 10},
                                                          {5, 4, kDownStub, 0, false, 11}}));
}

// A compass exit to another level, in and out, an up exit to a number that is no location, and
// a move to another level are stubs; a move on one level stays a dotted line.
TEST(MapLayout, WaysNoLineShowsAreStubs) {
  kit::PawGame game;
  game.vocabulary = kCompass;
  game.locations = {{"0", {{kIn, 1}, {kUp, 2}, {kUp, 9}}}, {"1", {{kOut, 0}}}, {"2", {{kS, 0}}}};
  using enum kit::Op;
  game.processes = {{{20, 30, {AT, 2, GOTO, 1}}, {20, 31, {AT, 0, GOTO, 1}}}};
  const MapLayout layout = LayOut(game);
  EXPECT_TRUE(layout.lines.empty());
  EXPECT_EQ(Stubs(layout), (std::vector<std::vector<int>>{{0, 1, kWordStub, 0, false, kIn},
                                                          {0, 2, kUpStub, 0, false, kUp},
                                                          {0, 9, kUpStub, 1, true, kUp},
                                                          {1, 0, kWordStub, 0, false, kOut},
                                                          {2, 0, kWordStub, 0, false, kS},
                                                          {2, 1, kMoveStub, 1, false}}));
  EXPECT_EQ(layout.stubs.back().move, (Move{2, 1, 20, 30}));
  EXPECT_EQ(layout.moves, (std::vector<Move>{{0, 1, 20, 31}}));
  // 9, reached by up, stands on level +1 beside 2.
  ASSERT_EQ(layout.missing.size(), 1u);
  EXPECT_EQ(Minus(layout.missing[0].cell, layout.locations[2]).level, 0);
}

}  // namespace
}  // namespace zarnel::exporter
