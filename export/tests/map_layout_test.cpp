// The map laid out as a player draws it: directions from the words, the grid from location 0,
// the nearest free cell, parts side by side, pairs of ways as one line.
#include "export/map/map_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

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
constexpr int kN = 40, kS = 41, kE = 42, kW = 43, kNe = 44, kUp = 45;

const std::vector<kit::Word> kCompass = {{"N", kN, kit::kVerb},   {"S", kS, kit::kVerb},
                                         {"E", kE, kit::kVerb},   {"W", kW, kit::kVerb},
                                         {"NE", kNe, kit::kVerb}, {"U", kUp, kit::kVerb}};

MapLayout LayOut(const kit::PawGame& game) {
  const Spectrum image = kit::Lay(game);
  const Database database(image);
  return LayOutMap(database, GatherReferences(database));
}

Cell Minus(Cell a, Cell b) {
  return {a.x - b.x, a.y - b.y};
}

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
  // where 3 is; 5 up from 0.
  game.locations = {{"0", {{kE, 1}, {kN, 2}, {kUp, 5}}},
                    {"1", {{kN, 3}, {kN, 4}}},
                    {"2", {{kE, 3}}},
                    {"3", {}},
                    {"4", {}},
                    {"5", {}}};
  const MapLayout layout = LayOut(game);
  const Cell origin = layout.locations[0];
  std::vector<Cell> relative;
  for (const Cell cell : layout.locations) relative.push_back(Minus(cell, origin));
  EXPECT_EQ(relative, (std::vector<Cell>{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {1, 2}, {-1, 0}}));
  std::vector<std::vector<int>> lines;
  for (const MapLine& line : layout.lines) {
    lines.push_back({line.from, line.to, line.bent, line.words.front()});
  }
  EXPECT_EQ(lines, (std::vector<std::vector<int>>{{0, 1, false, kE},
                                                  {0, 2, false, kN},
                                                  {0, 5, false, kUp},
                                                  {1, 3, false, kN},
                                                  {1, 4, true, kN},
                                                  {2, 3, false, kE}}));
}

TEST(MapLayout, APairOfWaysIsOneLineALoopAnArrowAndAMissingLocationANodeBesideItsExit) {
  kit::PawGame game;
  game.vocabulary = kCompass;
  game.locations = {{"0", {{kE, 1}, {kNe, 1}, {kS, 9}}}, {"1", {{kW, 0}, {kN, 1}}}};
  const MapLayout layout = LayOut(game);
  ASSERT_EQ(layout.lines.size(), 3u);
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
  // A way back to the same location is a loop, drawn by Graphviz, never bent.
  const MapLine& loop = layout.lines[2];
  EXPECT_EQ(loop.from, 1);
  EXPECT_EQ(loop.to, 1);
  EXPECT_FALSE(loop.bent);
  EXPECT_TRUE(loop.words_back.empty());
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

}  // namespace
}  // namespace zarnel::exporter
