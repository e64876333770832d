// The JSON of kit games and of damaged images, validated against the schema by a real validator
// (python3-jsonschema, Draft202012Validator); and a document that breaks the schema is refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "export/tests/support.h"
#include "tests/demo/demo_game.h"
#include "tests/kit/paw_game.h"
#include "tests/kit/snapshot_files.h"
#include "tests/kit/tape_files.h"

namespace zarnel::exporter::test {
namespace {

// The validator's status over the documents, its messages in log.
int Validate(const std::vector<std::string>& documents, const std::string& log) {
  std::string command = "python3 '" ZARNEL_EXPORT_VALIDATOR "' '" ZARNEL_EXPORT_SCHEMA "'";
  for (const std::string& document : documents) command += " '" + document + "'";
  return Shell(command, log);
}

bool ValidatorAvailable(const kit::TempDir& dir) {
  return OnPath("python3") && Shell("python3 -c 'import jsonschema'", dir / "probe.log") == 0;
}

TEST(SchemaTest, EveryDocumentIsValid) {
  kit::TempDir dir;
  ZARNEL_NEEDS(ValidatorAvailable(dir), "python3-jsonschema (apt-get install python3-jsonschema)");
  std::vector<std::pair<std::string, Spectrum>> images = DamagedImages();
  images.emplace_back("demo", kit::Lay(kit::DemoGame()));
  images.emplace_back("odd", kit::Lay(OddGame()));
  std::vector<std::string> documents;
  for (const auto& [name, image] : images) {
    documents.push_back(dir / (name + ".json"));
    kit::WriteFile(documents.back(), JsonOf(image, name + ".sna"));
  }
  // A tape's document lists its blocks.
  const Spectrum demo = kit::Lay(kit::DemoGame());
  std::vector<kit::TzxBlock> blocks = {{kit::kTzxText, {'h', 'i'}}};
  for (const kit::Bytes& block : kit::GameTape(demo)) blocks.push_back(kit::Standard(block));
  kit::WriteFile(dir / "demo.tzx", kit::Tzx(blocks));
  const Ran tape = RunInProcess({"-f", "json", dir / "demo.tzx"});
  ASSERT_EQ(tape.status, 0) << tape.err;
  documents.push_back(dir / "tape.json");
  kit::WriteFile(documents.back(), tape.out);
  EXPECT_EQ(Validate(documents, dir / "validate.log"), 0) << kit::ReadFile(dir / "validate.log");
}

// The schema has teeth: a document without its tokens, with a word that is not printable ASCII,
// with a parameter of no kind, or with a use without its class, is refused.
TEST(SchemaTest, BrokenDocumentIsRefused) {
  kit::TempDir dir;
  ZARNEL_NEEDS(ValidatorAvailable(dir), "python3-jsonschema (apt-get install python3-jsonschema)");
  const std::string json = JsonOf(kit::Lay(kit::DemoGame()));
  const std::size_t tokens = json.rfind(",\"tokens\":");
  ASSERT_NE(tokens, std::string::npos);
  kit::WriteFile(dir / "no-tokens.json", json.substr(0, tokens) + "}");
  std::string bad_word = json;
  bad_word.replace(bad_word.find("\"NORTH\""), 7, "\"N\\u00e9\"");
  kit::WriteFile(dir / "bad-word.json", bad_word);
  std::string bad_kind = json;
  bad_kind.replace(bad_kind.find("{\"kind\":\"location\""), 18, "{\"kind\":\"locale\"");
  kit::WriteFile(dir / "bad-kind.json", bad_kind);
  std::string no_class = json;
  const std::size_t use = no_class.find(",\"class\":\"", no_class.find("\"used_by\":"));
  ASSERT_NE(use, std::string::npos);
  no_class.erase(use, no_class.find('}', use) - use);
  kit::WriteFile(dir / "no-class.json", no_class);
  for (const std::string name :
       {"no-tokens.json", "bad-word.json", "bad-kind.json", "no-class.json"}) {
    EXPECT_EQ(Validate({dir / name}, dir / "validate.log"), 1) << name;
  }
}

}  // namespace
}  // namespace zarnel::exporter::test
