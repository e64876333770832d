// zarnel-export --diff: variants of the demo game against the demo, each difference shown as
// itself and nothing else; the same game in two containers; the statuses; the JSON checked
// against its schema by a real validator.
#include "export/diff/diff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "database/database.h"
#include "export/diff/alignment.h"
#include "export/tests/support.h"
#include "output/memory_out.h"
#include "tests/demo/demo_game.h"
#include "tests/kit/noise.h"
#include "tests/kit/opcodes.h"
#include "tests/kit/paw_game.h"
#include "tests/kit/snapshot_files.h"
#include "tests/kit/z80_file.h"

namespace zarnel::exporter::test {
namespace {

using kit::PawGame;

// The diff of two images, as text or JSON, and how many differences it found.
struct Diffed {
  std::string out;
  std::int64_t differences = 0;
};

// Both sides go through Database, so the comparison is of what is read from each image, not of raw
// bytes. The names and formats passed in are fixed whatever the images hold, which is why every
// expected text can begin with kOpened.
Diffed DiffOf(const Spectrum& old_image, const Spectrum& new_image, bool json) {
  const Database old_database(old_image);
  const Database new_database(new_image);
  MemoryOut out;
  const DiffResult result = WriteDiff(old_database, {"old.sna", SnapshotFormat::kSna}, new_database,
                                      {"new.z80", SnapshotFormat::kZ80}, json, out);
  EXPECT_TRUE(result.taken);
  return {out.Contents(), result.differences};
}

// The change is applied to a fresh demo game before it is laid in memory. The name also serves as
// the test's name and as a JSON file's name, so it must be unique and hold only letters, digits or
// underscores.
struct Variant {
  std::string name;
  std::function<void(PawGame&)> change;
  std::string expected;  // the text diff from the demo
};

// Moves noun 50 to 56 in the vocabulary, the objects and the process entries together. Were one of
// these left out, its references would no longer name LAMP, and the diff would show more than the
// word.
void RenumberLamp(PawGame& game) {
  constexpr int kLamp = 50;
  constexpr int kRenumbered = 56;
  for (kit::Word& word : game.vocabulary) {
    // The type is tested too, so a word of another type that is also numbered 50 keeps its number.
    if (word.number == kLamp && word.type == kit::kNoun) word.number = kRenumbered;
  }
  for (kit::Object& object : game.objects) {
    if (object.noun == kLamp) object.noun = kRenumbered;
  }
  for (kit::Process& process : game.processes) {
    for (kit::Entry& entry : process) {
      if (entry.noun == kLamp) entry.noun = kRenumbered;
    }
  }
}

// Must agree with the names given in DiffOf. These two lines appear only when there is a
// difference; equal games give empty text.
const std::string kOpened = "--- old.sna\n+++ new.z80\n";

// Shared by the text tests and the schema test. The first variant must stay one that changes a
// message: the schema test takes the first document and looks for its messages section.
std::vector<Variant> Variants() {
  return {
      {"TextChanged", [](PawGame& game) { game.messages[0] = "The door is firmly locked."; },
       kOpened + "@@ message 0 @@\n-The door is locked.\n+The door is {+firmly +}locked.\n"},
      {"MessageAddedAtTheEnd", [](PawGame& game) { game.messages.push_back("The keeper waves."); },
       kOpened + "@@ header @@\n-messages 5\n+messages 6\n@@ message 5 @@\n+The keeper waves.\n"},
      {"EntryInsertedInTheMiddle",
       [](PawGame& game) {
         // The new entry takes index 6 and the old entry 6 and those after it move up by one, yet
         // only the insertion may show. Condacts are a flat run of opcodes and operands, so in the
         // next variant condacts[3] is the operand of the second condact: PRESENT 2, MESSAGE 3
         // becomes PRESENT 2, MESSAGE 4.
         game.processes[0].insert(game.processes[0].begin() + 6,
                                  {35, 50, {kit::MESSAGE, 2, kit::DONE}});
       },
       kOpened + "@@ process 0 entry 6 READ LAMP @@\n+MESSAGE        2\n+DONE        \n"},
      {"CondactChanged", [](PawGame& game) { game.processes[0][4].condacts[3] = 4; },
       kOpened + "@@ process 0 entry 4 READ BOOK @@\n PRESENT        2\n-MESSAGE        3\n"
                 "+MESSAGE        4\n DONE        \n"},
      {"WordRenumbered", RenumberLamp, kOpened + "@@ word LAMP noun @@\n-number 50\n+number 56\n"},
      {"ExitSentElsewhere", [](PawGame& game) { game.locations[3].exits[1].destination = 5; },
       kOpened + "@@ exits of location 3 @@\n-NORTH 4\n+NORTH 5\n"},
      {"ObjectMoved", [](PawGame& game) { game.objects[1].initially_at = 254; },
       kOpened + "@@ object 1 @@\n-initially at 2\n+initially at carried\n"},
      {"ObjectRenamedAndHeavier",
       [](PawGame& game) {
         // Two fields of one object change, and both must come under a single object heading.
         game.objects[0].name = "a shiny brass lamp";
         game.objects[0].weight_and_type = 4;
       },
       kOpened + "@@ object 0 @@\n-name a brass lamp\n+name a {+shiny +}brass lamp\n"
                 "-weight 3\n+weight 4\n"},
  };
}

// GoogleTest finds this by argument-dependent lookup and prints the name when a test fails,
// instead of the bytes of the struct.
void PrintTo(const Variant& variant, std::ostream* out) {
  *out << variant.name;
}

class DiffTest : public testing::TestWithParam<Variant> {};

// Each variant shows its own change, and nothing else: an entry inserted is one insertion, a
// word renumbered throughout the game is the word alone.
TEST_P(DiffTest, ShowsTheChangeAlone) {
  PawGame game = kit::DemoGame();
  GetParam().change(game);
  const Diffed diffed = DiffOf(kit::Lay(kit::DemoGame()), kit::Lay(game), false);
  EXPECT_EQ(diffed.out, GetParam().expected);
  EXPECT_GT(diffed.differences, 0);
}

INSTANTIATE_TEST_SUITE_P(Variants, DiffTest, testing::ValuesIn(Variants()),
                         [](const testing::TestParamInfo<Variant>& variant) {
                           return variant.param.name;
                         });

// The same game with its tables laid elsewhere is the same game.
TEST(DiffTest, WhereTablesLieIsNoDifference) {
  PawGame moved = kit::DemoGame();
  // The tables move, so the two images differ in their bytes while the game read from them is the
  // same.
  moved.first_table = 0xA000;
  EXPECT_EQ(DiffOf(kit::Lay(kit::DemoGame()), kit::Lay(moved), false).differences, 0);
}

TEST(DiffTest, SameGameInTwoContainersGivesZero) {
  kit::TempDir dir;
  const Spectrum image = kit::Lay(kit::DemoGame());
  kit::WriteFile(dir / "game.sna", kit::Sna(image));
  kit::WriteFile(dir / "game.z80", kit::Z80File(image));
  const Ran ran = RunInProcess({"--diff", dir / "game.sna", dir / "game.z80"});
  EXPECT_EQ(ran.status, 0) << ran.err;
  // Equal games write no text at all, not even the two name lines, whereas JSON below is still a
  // whole document with an empty list of changes.
  EXPECT_EQ(ran.out, "");
  const Ran json = RunInProcess({"--diff", "-f", "json", dir / "game.sna", dir / "game.z80"});
  EXPECT_EQ(json.status, 0) << json.err;
  EXPECT_NE(json.out.find("\"changes\":[],\"differences\":0}"), std::string::npos) << json.out;
}

// 1 only for a difference; trouble has the export's statuses, so that a script never takes it
// for one.
TEST(DiffTest, StatusesTellDifferenceFromTrouble) {
  kit::TempDir dir;
  PawGame changed = kit::DemoGame();
  changed.messages[0] = "Locked.";
  kit::WriteFile(dir / "old.sna", kit::Sna(kit::Lay(kit::DemoGame())));
  kit::WriteFile(dir / "new.sna", kit::Sna(kit::Lay(changed)));
  // 49179 bytes is the size of a 48K .SNA, 27 of header and 49152 of memory, so the length is
  // right but the contents are no game.
  kit::WriteFile(dir / "noise.sna", kit::Bytes(49179, 0x55));
  struct Case {
    std::vector<std::string> arguments;
    int status;
  };
  // The statuses follow sysexits.h: 64 for bad usage, 65 for bad data, 66 for missing input, 73
  // for output that cannot be created. The second case leaves the out.txt read after the loop, and
  // the last one names an input as its output.
  const std::vector<Case> cases = {
      {{"--diff", dir / "old.sna", dir / "new.sna"}, 1},
      {{"--diff", dir / "old.sna", dir / "new.sna", "-o", dir / "out.txt"}, 1},
      {{"--diff", dir / "old.sna", dir / "noise.sna"}, 65},
      {{"--diff", dir / "missing.sna", dir / "new.sna"}, 66},
      {{"--diff", dir / "old.sna"}, 64},
      {{"--diff", "-f", "html", dir / "old.sna", dir / "new.sna"}, 64},
      {{"--diff=x", dir / "old.sna", dir / "new.sna"}, 64},
      {{"--diff", dir / "old.sna", dir / "new.sna", "-o", dir / "new.sna"}, 73},
  };
  for (const Case& c : cases) {
    const Ran ran = RunInProcess(c.arguments);
    EXPECT_EQ(ran.status, c.status) << testing::PrintToString(c.arguments) << "\n" << ran.err;
  }
  EXPECT_EQ(kit::ReadFile(dir / "out.txt"), "--- " + dir / "old.sna" + "\n+++ " + dir / "new.sna" +
                                                "\n@@ message 0 @@\n-The door is locked.\n"
                                                "+Locked.\n");
  // The refused last case must have left its input as it was, byte for byte.
  const kit::Bytes new_file = kit::Sna(kit::Lay(changed));
  EXPECT_EQ(kit::ReadFile(dir / "new.sna"), std::string(new_file.begin(), new_file.end()));
}

// Every edit script covers both sequences whole, in order, however long they are and however
// much they differ: the new sequence is the old one with the script applied.
TEST(AlignTest, ScriptRebuildsTheNewSequence) {
  kit::Noise noise(7);
  for (const std::size_t size : {0u, 1u, 300u, 3000u}) {
    std::vector<int> old_items(size), new_items;
    // Only eight values occur, so long sequences are full of repeats and offer many possible
    // matches.
    for (int& item : old_items) item = static_cast<int>(noise.Next() % 8);
    for (const int item : old_items) {
      // About three in four items are kept and one in four is followed by an extra, so 300 items
      // give roughly 225 kept and 75 added.
      if (noise.Next() % 4 != 0) new_items.push_back(item);
      if (noise.Next() % 4 == 0) new_items.push_back(static_cast<int>(noise.Next() % 8));
    }
    std::vector<int> rebuilt;
    std::size_t old_seen = 0;
    // For old 1 2 and new 2 3, a script of remove, same, add skips the 1, copies the 2 and takes
    // the 3 from the new sequence.
    for (const diff::Step& step : diff::Align(old_items, new_items)) {
      if (step.edit == diff::Edit::kAdded) {
        rebuilt.push_back(new_items[step.new_index]);
        continue;
      }
      // Each step that is not an addition must use the next old item, so a skipped, repeated or
      // reordered one fails here.
      EXPECT_EQ(step.old_index, old_seen++);
      if (step.edit == diff::Edit::kSame) {
        EXPECT_EQ(old_items[step.old_index], new_items[step.new_index]);
        rebuilt.push_back(old_items[step.old_index]);
      }
    }
    // Catches a script that stops before the end of the old sequence.
    EXPECT_EQ(old_seen, old_items.size()) << size;
    EXPECT_EQ(rebuilt, new_items) << size;
  }
}

bool ValidatorAvailable(const kit::TempDir& dir) {
  // Probes the same interpreter that later runs the validator, so another Python on the path
  // cannot give a misleading answer.
  return Shell("/usr/bin/python3 -c 'import jsonschema'", dir / "probe.log") == 0;
}

// Every document, of each variant against the demo and of damaged images against one another,
// is valid; and the schema refuses a change of no section.
TEST(DiffSchemaTest, EveryDocumentIsValid) {
  kit::TempDir dir;
  ZARNEL_NEEDS(ValidatorAvailable(dir), "python3-jsonschema (apt-get install python3-jsonschema)");
  const Spectrum demo = kit::Lay(kit::DemoGame());
  std::vector<std::string> documents;
  for (const Variant& variant : Variants()) {
    PawGame game = kit::DemoGame();
    variant.change(game);
    documents.push_back(dir / (variant.name + ".json"));
    kit::WriteFile(documents.back(), DiffOf(demo, kit::Lay(game), true).out);
  }
  const std::vector<std::pair<std::string, Spectrum>> damaged = DamagedImages();
  for (std::size_t i = 0; i < damaged.size(); ++i) {
    documents.push_back(dir / (damaged[i].first + ".json"));
    // The first damaged image is compared with the demo and each later one with the image before
    // it, so damage is met on both sides of a diff.
    const Spectrum& other = i == 0 ? demo : damaged[i - 1].second;
    kit::WriteFile(documents.back(), DiffOf(other, damaged[i].second, true).out);
  }
  std::string command = "/usr/bin/python3 '" ZARNEL_EXPORT_VALIDATOR "' '" ZARNEL_DIFF_SCHEMA "'";
  for (const std::string& document : documents) command += " '" + document + "'";
  EXPECT_EQ(Shell(command, dir / "validate.log"), 0) << kit::ReadFile(dir / "validate.log");

  std::string broken = kit::ReadFile(documents.front());
  // The 20 characters replaced are exactly the key, the colon and the quoted value. If the section
  // were absent, find would give npos and replace would throw.
  broken.replace(broken.find("\"section\":\"messages\""), 20, "\"section\":\"letters\"");
  kit::WriteFile(dir / "broken.json", broken);
  EXPECT_EQ(Shell("/usr/bin/python3 '" ZARNEL_EXPORT_VALIDATOR "' '" ZARNEL_DIFF_SCHEMA "' '" +
                      dir / "broken.json" + "'",
                  dir / "broken.log"),
            1);
}

}  // namespace
}  // namespace zarnel::exporter::test
