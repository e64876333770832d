// The map as a Graphviz digraph: what its nodes and edges say, and that dot renders the map of
// the demo and of damaged images.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "export/tests/support.h"
#include "tests/demo/demo_game.h"
#include "tests/kit/opcodes.h"
#include "tests/kit/paw_game.h"
#include "tests/kit/snapshot_files.h"

namespace zarnel::exporter::test {
namespace {

// The lines of text that start with prefix.
std::vector<std::string> LinesStarting(const std::string& text, const std::string& prefix) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end - at);
    if (line.starts_with(prefix)) lines.push_back(line);
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

// The position of each node, by its ID.
std::map<int, std::pair<int, int>> Positions(const std::string& dot) {
  std::map<int, std::pair<int, int>> positions;
  const std::regex node(R"re(^ +"(\d+)" \[label=.*pos="(-?\d+),(-?\d+)!".*\];$)re");
  for (const std::string& line : LinesStarting(dot, "  ")) {
    std::smatch match;
    if (!std::regex_match(line, match, node)) continue;
    positions[std::stoi(match[1])] = {std::stoi(match[2]), std::stoi(match[3])};
  }
  return positions;
}

// The demo's tower stands on three levels, each a cluster with its name and its bounds, from the
// highest, side by side, its rows level with the others': its up and down exits are stubs, each
// a label that links to the node it leads to.
TEST(DotTest, DemoNodesLinesLevelsAndStubs) {
  const kit::PawGame game = kit::DemoGame();
  const std::string dot = DotOf(kit::Lay(game), "demo.sna");
  EXPECT_TRUE(
      dot.starts_with("digraph \"map\" {\n"
                      "  graph [label=\"demo.sna\", labelloc=t, outputorder=edgesfirst];\n"
                      "  node [shape=box, style=filled, fillcolor=white, fontsize=10];\n"
                      "  edge [fontsize=9];\n"
                      "  subgraph \"cluster_level_2\" {\n"
                      "    graph [label=\"Level +2\", bb=\"-125,146,125,252\"];\n"));
  EXPECT_TRUE(dot.ends_with("\n}\n"));
  EXPECT_EQ(LinesStarting(dot, "  subgraph "),
            (std::vector<std::string>{"  subgraph \"cluster_level_2\" {",
                                      "  subgraph \"cluster_level_1\" {",
                                      "  subgraph \"cluster_level_0\" {"}));
  EXPECT_EQ(LinesStarting(dot, "    graph "),
            (std::vector<std::string>{"    graph [label=\"Level +2\", bb=\"-125,146,125,252\"];",
                                      "    graph [label=\"Level +1\", bb=\"180,46,430,276\"];",
                                      "    graph [label=\"Level 0\", bb=\"485,-30,1065,176\"];"}));
  EXPECT_EQ(LinesStarting(dot, "    \"0\" [label="),
            std::vector<std::string>{
                "    \"0\" [label=\"0: You are on a shingle beach. Wave...\", pos=\"610,0!\"];"});
  // The objects that start at a location, one to a line; an id where a stub leads.
  EXPECT_EQ(LinesStarting(dot, "    \"5"),
            (std::vector<std::string>{"    \"5\" [label=\"5: The lamp room. Far below, the "
                                      "se...\\na brass lamp\", pos=\"0,200!\", id=\"l5\"];",
                                      "    \"5 down 0\" [shape=plaintext, style=\"\", width=0, "
                                      "height=0, margin=0, fontsize=9, label=\"&#9660; 4\", "
                                      "URL=\"#l4\", pos=\"-40,164!\"];"}));
  // Every compass exit of the demo has its way back: one line each, the words at both ends.
  EXPECT_EQ(LinesStarting(dot, "  \"0\" -> "),
            (std::vector<std::string>{
                "  \"0\" -> \"1\" [dir=none, headlabel=\"SOUTH\", taillabel=\"NORTH\"];",
                "  \"0\" -> \"2\" [dir=none, headlabel=\"WEST\", taillabel=\"EAST\"];"}));
  EXPECT_EQ(LinesStarting(dot, "  \"3\" -> "),
            (std::vector<std::string>{
                "  \"3\" -> \"4\" [dir=none, headlabel=\"SOUTH\", taillabel=\"NORTH\"];",
                "  \"3\" -> \"3 down 0\" [dir=none, pos=\"265,82 265,82 265,70 265,70\"];"}));
  EXPECT_EQ(LinesStarting(dot, "  \"").size(), 3 + 4);  // the lines and the stubs' lines
  EXPECT_EQ(dot.find("dashed"), std::string::npos);
}

TEST(DotTest, OddWordsMissingLocationsAndNames) {
  const std::string dot = DotOf(kit::Lay(OddGame()), "odd \"game\"\x01.sna");
  EXPECT_EQ(LinesStarting(dot, "  graph "),
            std::vector<std::string>{"  graph [label=\"odd \\\"game\\\"{1}.sna\", labelloc=t, "
                                     "outputorder=edgesfirst];"});
  // A word that is no direction is a stub, labelled with the word as the line showed it.
  EXPECT_EQ(LinesStarting(dot, "  \"0 "),
            (std::vector<std::string>{
                "  \"0 way 0\" [shape=plaintext, style=\"\", width=0, height=0, margin=0, "
                "fontsize=9, label=\"Q\\\"\\\\{127}{1} &#8594; 2\", URL=\"#l2\", pos=\"243,6!\"];",
                "  \"0 way 1\" [shape=plaintext, style=\"\", width=0, height=0, margin=0, "
                "fontsize=9, label=\"99 &#8594; 7\", URL=\"#l7\", pos=\"265,-8!\"];"}));
  EXPECT_EQ(LinesStarting(dot, "  \"0\" -> "),
            (std::vector<std::string>{
                "  \"0\" -> \"1\" [taillabel=\"NORTH\"];",
                "  \"0\" -> \"0 way 0\" [dir=none, pos=\"294,6 294,6 282,6 282,6\"];",
                "  \"0\" -> \"0 way 1\" [dir=none, style=dashed, pos=\"294,-8 294,-8 282,-8 "
                "282,-8\"];"}));
  // The way back, north, an arrow of its own, bent past 1.
  EXPECT_EQ(
      LinesStarting(dot, "  \"2\" -> "),
      std::vector<std::string>{"  \"2\" -> \"0\" [taillabel=\"NORTH\", pos=\"e,302,18 0,0 110,70 "
                               "220,70 294,23\", tail_lp=\"66,40\"];"});
  EXPECT_EQ(LinesStarting(dot, "  \"7\" "),
            std::vector<std::string>{"  \"7\" [label=\"7: no such location\", "
                                     "style=\"dashed,filled\", pos=\"660,0!\", id=\"l7\"];"});
}

// In a game of 255 locations, 252 to 254 are locations too: their nodes show no object that is
// not created, worn or carried, while 251 shows the one that starts there.
TEST(DotTest, NodeNamesOnlyObjectsThatStartThere) {
  kit::PawGame game;
  for (int location = 0; location < 255; ++location) {
    game.locations.push_back({"Room " + std::to_string(location) + ".", {}});
  }
  game.objects = {{"a rock", 255, 255, 251},
                  {"a ghost", 255, 255, 252},
                  {"a cloak", 255, 255, 253},
                  {"a coin", 255, 255, 254}};
  const std::string dot = DotOf(kit::Lay(game));
  const std::vector<std::string> expected = {
      "  \"251\" [label=\"251: Room 251.\\na rock\",",
      "  \"252\" [label=\"252: Room 252.\",",
      "  \"253\" [label=\"253: Room 253.\",",
      "  \"254\" [label=\"254: Room 254.\",",
  };
  for (const std::string& node : expected) {
    const std::vector<std::string> lines = LinesStarting(dot, node);
    EXPECT_EQ(lines.size(), 1u) << node;
  }
}

// A grid of 4 by 3 locations, each joined to its neighbours by N, S, E, W and the diagonals
// NE and SW, in the game's own words and numbers: every north exit leads up the page, every
// east exit to the right, every northeast exit up and to the right.
int Sign(int value) {
  return (value > 0) - (value < 0);
}

TEST(DotTest, AGridIsDrawnNorthUpAndEastRight) {
  constexpr int kColumns = 4, kRows = 3;
  constexpr int kN = 40, kS = 41, kE = 42, kW = 43, kNe = 44, kSw = 45;
  kit::PawGame game;
  game.vocabulary = {{"NORTE", kN, kit::kVerb}, {"SUR", kS, kit::kVerb}, {"E", kE, kit::kVerb},
                     {"WEST", kW, kit::kNoun},  {"NE", kNe, kit::kVerb}, {"SO", kSw, kit::kVerb}};
  struct Way {
    int word, dx, dy;
  };
  const Way ways[] = {{kN, 0, -1}, {kS, 0, 1}, {kE, 1, 0}, {kW, -1, 0}, {kNe, 1, -1}, {kSw, -1, 1}};
  // Location row * kColumns + column; row 0 is the northern row.
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      kit::Location location{"Room.", {}};
      for (const Way& way : ways) {
        const int c = column + way.dx, r = row + way.dy;
        if (c < 0 || c >= kColumns || r < 0 || r >= kRows) continue;
        location.exits.push_back({way.word, r * kColumns + c});
      }
      game.locations.push_back(location);
    }
  }
  const std::map<int, std::pair<int, int>> at = Positions(DotOf(kit::Lay(game)));
  ASSERT_EQ(at.size(), game.locations.size());
  for (std::size_t l = 0; l < game.locations.size(); ++l) {
    const auto [x, y] = at.at(static_cast<int>(l));
    for (const kit::Exit& exit : game.locations[l].exits) {
      SCOPED_TRACE(std::to_string(l) + " by " + std::to_string(exit.word));
      const auto [to_x, to_y] = at.at(exit.destination);
      const int dx = exit.word == kE || exit.word == kNe   ? 1
                     : exit.word == kW || exit.word == kSw ? -1
                                                           : 0;
      const int dy = exit.word == kN || exit.word == kNe   ? 1
                     : exit.word == kS || exit.word == kSw ? -1
                                                           : 0;
      EXPECT_EQ(Sign(to_x - x), dx);
      EXPECT_EQ(Sign(to_y - y), dy);
    }
  }
  EXPECT_EQ(DotOf(kit::Lay(game)).find("pos=\"e"), std::string::npos);  // nothing bent
}

// An exit without its way back is an arrow; one to a missing location dashed; a way taken from
// a cell already taken bends; an AT and GOTO entry is a dotted arrow named by its words.
TEST(DotTest, ArrowsDashesBendsAndMoves) {
  constexpr int kN = 2, kE = 4;
  kit::PawGame game;
  game.vocabulary = {{"N", kN, kit::kVerb},
                     {"E", kE, kit::kVerb},
                     {"PULL", 20, kit::kVerb},
                     {"ROPE", 30, kit::kNoun}};
  game.locations = {{"0", {{kN, 1}, {kE, 2}}},
                    {"1", {{kE, 3}}},
                    {"2", {{kN, 3}, {kN, 4}}},
                    {"3", {}},
                    {"4", {{kE, 9}}}};
  using enum kit::Op;
  game.processes = {{{20, 30, {AT, 3, GOTO, 0}}, {20, 255, {AT, 4, GOTO, 1}}}};
  const std::string dot = DotOf(kit::Lay(game));
  const std::vector<std::string> lines = LinesStarting(dot, "  \"");
  // 0 at the origin; 1 north of it; 2 east of it; 3 east of 1 and north of 2; 4 north of 2,
  // where 3 is, so above 3.
  EXPECT_EQ(
      std::vector<std::string>(lines.begin(), lines.begin() + 6),
      (std::vector<std::string>{
          "  \"0\" [label=\"0: 0\", pos=\"0,0!\"];", "  \"1\" [label=\"1: 1\", pos=\"0,100!\"];",
          "  \"2\" [label=\"2: 2\", pos=\"330,0!\"];",
          "  \"3\" [label=\"3: 3\", pos=\"330,100!\"];",
          "  \"4\" [label=\"4: 4\", pos=\"330,200!\"];",
          "  \"9\" [label=\"9: no such location\", style=\"dashed,filled\", pos=\"660,200!\"];"}));
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 6, lines.end()),
            (std::vector<std::string>{
                "  \"0\" -> \"1\" [taillabel=\"N\"];", "  \"0\" -> \"2\" [taillabel=\"E\"];",
                "  \"1\" -> \"3\" [taillabel=\"E\"];", "  \"2\" -> \"3\" [taillabel=\"N\"];",
                "  \"2\" -> \"4\" [taillabel=\"N\", pos=\"e,303,192 330,0 99,66 99,133 293,189\", "
                "tail_lp=\"219,46\"];",
                "  \"4\" -> \"9\" [taillabel=\"E\", style=dashed];",
                "  \"3\" -> \"0\" [style=dotted, label=\"PULL ROPE\"];",
                "  \"4\" -> \"1\" [style=dotted, label=\"PULL _\"];"}));
}

class DotRenderTest : public ::testing::Test {
 protected:
  // Renders the map of each image with neato -n2 -Tsvg, at the positions the map gives: status
  // 0 and not a word on standard error.
  void Render(const std::vector<std::pair<std::string, Spectrum>>& images) {
    ZARNEL_NEEDS(OnPath("neato"), "Graphviz's neato (apt-get install graphviz)");
    for (const auto& [name, image] : images) {
      SCOPED_TRACE(name);
      const std::string map = dir_ / (name + ".dot");
      kit::WriteFile(map, DotOf(image, name + ".sna"));
      const std::string log = dir_ / (name + ".log");
      EXPECT_EQ(Shell("neato -n2 -Tsvg -o '" + dir_ / (name + ".svg") + "' '" + map + "'", log), 0);
      EXPECT_EQ(kit::ReadFile(log), "");
      EXPECT_TRUE(kit::ReadFile(dir_ / (name + ".svg")).find("</svg>") != std::string::npos);
    }
  }

  kit::TempDir dir_;
};

TEST_F(DotRenderTest, DemoAndOddGame) {
  Render({{"demo", kit::Lay(kit::DemoGame())}, {"odd", kit::Lay(OddGame())}});
}

TEST_F(DotRenderTest, DamagedImages) {
  Render(DamagedImages());
}

}  // namespace
}  // namespace zarnel::exporter::test
