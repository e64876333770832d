// The map as a Graphviz digraph: what its nodes and edges say, and that dot renders the map of
// the demo and of damaged images.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/tests/support.h"
#include "tests/demo/demo_game.h"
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

TEST(DotTest, DemoNodesAndEdges) {
  const kit::PawGame game = kit::DemoGame();
  const std::string dot = DotOf(kit::Lay(game), "demo.sna");
  EXPECT_TRUE(dot.starts_with("digraph \"map\" {\n  graph [label=\"demo.sna\", labelloc=t];\n"));
  EXPECT_TRUE(dot.ends_with("\n}\n"));
  EXPECT_EQ(
      LinesStarting(dot, "  \"0\" [label="),
      std::vector<std::string>{"  \"0\" [label=\"0: You are on a shingle beach. Wave...\"];"});
  // The objects that start at a location, one to a line.
  EXPECT_EQ(LinesStarting(dot, "  \"5\" [label="),
            std::vector<std::string>{
                "  \"5\" [label=\"5: The lamp room. Far below, the se...\\na brass lamp\"];"});
  // An edge for each exit, labelled with its word.
  const char* const words[] = {"", "", "NORTH", "SOUTH", "EAST", "WEST",
                               "", "", "",      "",      "UP",   "DOWN"};
  std::size_t exits = 0;
  for (std::size_t l = 0; l < game.locations.size(); ++l) {
    for (const kit::Exit& exit : game.locations[l].exits) {
      const std::string edge = "  \"" + std::to_string(l) + "\" -> \"" +
                               std::to_string(exit.destination) + "\" [label=\"" +
                               words[exit.word] + "\"];";
      EXPECT_EQ(LinesStarting(dot, edge).size(), 1u) << edge;
      ++exits;
    }
  }
  EXPECT_EQ(LinesStarting(dot, "  \"").size(), game.locations.size() + exits);
  EXPECT_EQ(dot.find("dashed"), std::string::npos);
}

TEST(DotTest, OddWordsMissingLocationsAndNames) {
  const std::string dot = DotOf(kit::Lay(OddGame()), "odd \"game\"\x01.sna");
  EXPECT_EQ(LinesStarting(dot, "  graph "),
            std::vector<std::string>{"  graph [label=\"odd \\\"game\\\"{1}.sna\", labelloc=t];"});
  EXPECT_EQ(LinesStarting(dot, "  \"0\" -> "),
            (std::vector<std::string>{"  \"0\" -> \"1\" [label=\"NORTH\"];",
                                      "  \"0\" -> \"2\" [label=\"Q\\\"\\\\{127}{1}\"];",
                                      "  \"0\" -> \"7\" [label=\"99\"];"}));
  EXPECT_EQ(LinesStarting(dot, "  \"7\" "),
            std::vector<std::string>{"  \"7\" [label=\"7: no such location\", style=dashed];"});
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
      "  \"251\" [label=\"251: Room 251.\\na rock\"];",
      "  \"252\" [label=\"252: Room 252.\"];",
      "  \"253\" [label=\"253: Room 253.\"];",
      "  \"254\" [label=\"254: Room 254.\"];",
  };
  for (const std::string& node : expected) {
    EXPECT_EQ(LinesStarting(dot, node.substr(0, node.find('['))), std::vector<std::string>{node});
  }
}

class DotRenderTest : public ::testing::Test {
 protected:
  // Renders the map of each image with dot -Tsvg: status 0 and not a word on standard error.
  void Render(const std::vector<std::pair<std::string, Spectrum>>& images) {
    ZARNEL_NEEDS(OnPath("dot"), "Graphviz's dot (apt-get install graphviz)");
    for (const auto& [name, image] : images) {
      SCOPED_TRACE(name);
      const std::string map = dir_ / (name + ".dot");
      kit::WriteFile(map, DotOf(image, name + ".sna"));
      const std::string log = dir_ / (name + ".log");
      EXPECT_EQ(Shell("dot -Tsvg -o '" + dir_ / (name + ".svg") + "' '" + map + "'", log), 0);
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
