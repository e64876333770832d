// The JSON's references and findings: exactly as written for a game made for them, and, for
// every document, each use points at an entry's condact parameter of its kind and number, and
// each such parameter is a use.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "database/database.h"
#include "export/tests/support.h"
#include "tests/demo/demo_game.h"
#include "tests/kit/opcodes.h"
#include "tests/kit/paw_game.h"

namespace zarnel::exporter::test {
namespace {

using rapidjson::Value;

// A parse error is recorded as a failure but does not stop the test, so the caller goes on with
// whatever document the parser left.
rapidjson::Document Parsed(const std::string& json) {
  rapidjson::Document document;
  document.Parse(json.data(), json.size());
  EXPECT_FALSE(document.HasParseError());
  return document;
}

// The writer adds no whitespace and keeps members in document order, so comparing its text with a
// literal also pins which members there are and their order.
std::string Written(const Value& value) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  value.Accept(writer);
  return {buffer.GetString(), buffer.GetSize()};
}

// Message 1 printed twice, by MESSAGE and by MES; flag 7 set in one entry and tested in
// another; location 2 reached only by the GOTO of an AT 1 entry; location 3 reached by nothing;
// a noun named by NOUN2.
kit::PawGame ReferencedGame() {
  using enum kit::Op;
  // The dump of entry 1 below ties these two opcodes to the names MES and NOUN2.
  constexpr std::uint8_t kMes = 77, kNoun2 = 69;
  kit::PawGame game;
  game.vocabulary = {{"N", 2, kit::kVerb},
                     {"S", 3, kit::kVerb},
                     {"PULL", 20, kit::kVerb},
                     {"ROPE", 30, kit::kNoun}};
  // Each location has its text and its connections as word number and destination: N (2) leads
  // from 0 to 1, and S (3) leads back. Locations 2 and 3 have no connection to them.
  game.locations = {{"Hall.", {{2, 1}}}, {"Yard.", {{3, 0}}}, {"Pit.", {}}, {"Cave.", {}}};
  game.messages = {"Unused.", "Twice.", "Gone."};
  game.objects = {{"a rope", 30, 255, 1}};
  // An entry is verb, noun and condacts, each opcode followed by its operands. Places count
  // condacts, not bytes: AT is 0, SET 1, MESSAGE 2, GOTO 3 and DESC 4.
  game.processes = {{{20, 30, {AT, 1, SET, 7, MESSAGE, 1, GOTO, 2, DESC}},
                     {20, 255, {ZERO, 7, kMes, 1, kNoun2, 30, DONE}}},
                    {{1, 1, {NOTZERO, 7, kMes, 2}}}};
  return game;
}

TEST(ReferencesJsonTest, EveryUseByProcessEntryCondactAndParameter) {
  const rapidjson::Document json = Parsed(JsonOf(kit::Lay(ReferencedGame())));
  const Value& references = json["references"];
  // Message 0 has no item because the lists hold only numbers that are used; it shows up in the
  // findings instead.
  EXPECT_EQ(Written(references["messages"]),
            R"([{"number":1,"used_by":[)"
            R"({"process":0,"entry":0,"condact":2,"parameter":0,"class":"action"},)"
            R"({"process":0,"entry":1,"condact":1,"parameter":0,"class":"action"}]},)"
            R"({"number":2,"used_by":[)"
            R"({"process":1,"entry":0,"condact":1,"parameter":0,"class":"action"}]}])");
  // The class belongs to the condact, not the flag: SET makes flag 7's first use an action, while
  // ZERO and NOTZERO make the others conditions.
  EXPECT_EQ(Written(references["flags"]),
            R"([{"number":7,"used_by":[)"
            R"({"process":0,"entry":0,"condact":1,"parameter":0,"class":"action"},)"
            R"({"process":0,"entry":1,"condact":0,"parameter":0,"class":"condition"},)"
            R"({"process":1,"entry":0,"condact":0,"parameter":0,"class":"condition"}]}])");
  // Connections are not uses: location 1 is listed for AT alone, and location 0, which S leads to,
  // is absent.
  EXPECT_EQ(Written(references["locations"]),
            R"([{"number":1,"used_by":[)"
            R"({"process":0,"entry":0,"condact":0,"parameter":0,"class":"condition"}]},)"
            R"({"number":2,"used_by":[)"
            R"({"process":0,"entry":0,"condact":3,"parameter":0,"class":"action"}]}])");
  // Only the operand of NOUN2 counts. The first entry has 30 as its own noun, yet adds no use.
  EXPECT_EQ(Written(references["words"]),
            R"([{"number":30,"type":2,"used_by":[)"
            R"({"process":0,"entry":1,"condact":2,"parameter":0,"class":"condition"}]}])");
  // A kind that no condact names still has its list, empty rather than left out.
  EXPECT_EQ(Written(references["objects"]), "[]");
  EXPECT_EQ(Written(references["processes"]), "[]");
  EXPECT_EQ(Written(json["findings"]),
            R"([{"kind":"unreachable_location","number":3,)"
            R"("detail":"no connection and no GOTO reaches it from location 0"},)"
            R"({"kind":"unused_message","number":0,"detail":"no MESSAGE or MES prints it"}])");
}

// The kinds of the parameters, the condact's class and the wildcards, as one entry shows them.
TEST(ReferencesJsonTest, AnEntryWithItsIndexClassesKindsAndWildcard) {
  const rapidjson::Document json = Parsed(JsonOf(kit::Lay(ReferencedGame())));
  // Noun 255 has a null word and a wildcard member, which the verb lacks; DONE keeps an empty
  // parameters array.
  EXPECT_EQ(
      Written(json["processes"][0]["entries"][1]),
      R"({"index":1,"verb":{"number":20,"word":"PULL"},)"
      R"("noun":{"number":255,"word":null,"wildcard":"_"},"condacts":[)"
      R"({"opcode":11,"name":"ZERO","class":"condition","parameters":[{"kind":"flag","value":7}]},)"
      R"({"opcode":77,"name":"MES","class":"action","parameters":[{"kind":"message","value":1}]},)"
      R"({"opcode":69,"name":"NOUN2","class":"condition","parameters":[{"kind":"noun","value":30}]},)"
      R"({"opcode":22,"name":"DONE","class":"action","parameters":[]}]})");
}

// (process, entry, condact, parameter) of a use or of a parameter.
using Place = std::tuple<int, int, int, int>;
// kind (as the parameters name it), number and word type (0 but for words).
using Subject = std::tuple<std::string, int, int>;

std::string StringOf(const Value& value) {
  return {value.GetString(), value.GetStringLength()};
}

// These numbers must agree with word_kinds below, which maps them back to kinds.
int WordType(const std::string& kind) {
  return kind == "adverb"        ? 1
         : kind == "noun"        ? 2
         : kind == "adjective"   ? 3
         : kind == "preposition" ? 4
                                 : 0;
}

// Every parameter that names something, where it is; and every use the references list.
void ExpectReferencesAreTheParameters(const rapidjson::Document& json) {
  std::map<Place, Subject> parameters;
  std::map<Place, std::string> classes;
  for (const Value& process : json["processes"].GetArray()) {
    for (const Value& entry : process["entries"].GetArray()) {
      // Condacts and parameters carry no index in the JSON, so their positions are counted here;
      // processes and entries give their own.
      int c = 0;
      for (const Value& condact : entry["condacts"].GetArray()) {
        int k = 0;
        for (const Value& parameter : condact["parameters"].GetArray()) {
          const std::string kind = StringOf(parameter["kind"]);
          // k moves on before the test for a plain value, so a skipped parameter still takes up
          // its position.
          const Place place = {process["number"].GetInt(), entry["index"].GetInt(), c, k++};
          if (kind == "value") continue;
          parameters[place] = {kind, parameter["value"].GetInt(), WordType(kind)};
          classes[place] = StringOf(condact["class"]);
        }
        ++c;
      }
    }
  }
  // An unknown list name makes at() throw, so a new kind of reference must be added here.
  const std::map<std::string, std::string> kinds = {{"locations", "location"},
                                                    {"objects", "object"},
                                                    {"flags", "flag"},
                                                    {"messages", "message"},
                                                    {"system_messages", "system_message"},
                                                    {"processes", "process"}};
  const std::map<int, std::string> word_kinds = {
      {1, "adverb"}, {2, "noun"}, {3, "adjective"}, {4, "preposition"}};
  std::map<Place, Subject> uses;
  for (const auto& member : json["references"].GetObject()) {
    const std::string key = StringOf(member.name);
    int last = -1;
    for (const Value& item : member.value.GetArray()) {
      const int type = key == "words" ? item["type"].GetInt() : 0;
      const std::string kind = key == "words" ? word_kinds.at(type) : kinds.at(key);
      const int number = item["number"].GetInt();
      // Types stay below 8, so this orders by number, then type: noun 30 gives 242, adjective 30
      // gives 243, noun 31 gives 250.
      EXPECT_LE(last, number * 8 + type) << key;  // ascending
      last = number * 8 + type;
      // Starts below every real place, afresh for each item, so the first use passes the strict
      // comparison.
      Place previous = {-1, -1, -1, -1};
      for (const Value& use : item["used_by"].GetArray()) {
        const Place place = {use["process"].GetInt(), use["entry"].GetInt(),
                             use["condact"].GetInt(), use["parameter"].GetInt()};
        EXPECT_LT(previous, place);
        previous = place;
        // Fails if the same place is already listed under another number or kind.
        EXPECT_TRUE(uses.emplace(place, Subject{kind, number, type}).second);
        // For a place that is no parameter, the lookup yields an empty class, which matches no
        // real one.
        EXPECT_EQ(StringOf(use["class"]), classes[place]);
      }
    }
  }
  // Equality works both ways: it catches a use without a parameter, a parameter without a use, and
  // a differing kind, number or type.
  EXPECT_EQ(uses, parameters);
}

kit::PawGame SharedListsGame() {
  using enum kit::Op;
  kit::PawGame game;
  game.messages = {"a", "b"};
  // The two operands of SWAP are equal, so their places differ only by parameter. The two empty
  // entries get their lists from the test below.
  game.processes = {{{20, 30, {MESSAGE, 1, SET, 9, SWAP, 3, 3}}, {21, 30, {}}}, {{22, 30, {}}}};
  return game;
}

TEST(ReferencesJsonTest, EveryUseIsAParameterOfItsKindAndNumber) {
  std::vector<std::pair<std::string, Spectrum>> images = DamagedImages();
  images.emplace_back("demo", kit::Lay(kit::DemoGame()));
  images.emplace_back("odd", kit::Lay(OddGame()));
  images.emplace_back("referenced", kit::Lay(ReferencedGame()));
  // Entries that share a list, whole or from its second condact on.
  Spectrum shared = kit::Lay(SharedListsGame());
  {
    const Database database(shared);
    std::vector<std::int32_t> entries, lists;
    // Collects process 0's two entries, then process 1's one, before anything is overwritten.
    for (int p = 0; p < 2; ++p) {
      for (const ProcessEntry entry : database.Process(p)) {
        entries.push_back(entry.address);
        lists.push_back(entry.condacts.address());
      }
    }
    // The address of an entry's condacts is stored two bytes into it; entry 1 now runs the whole
    // first list.
    kit::Dpoke(shared, entries[1] + 2, lists[0]);
    // MESSAGE 1 takes two bytes, so this list starts at SET 9. That one SET is then condact 1 in
    // both entries of process 0 and condact 0 in process 1, three separate uses.
    kit::Dpoke(shared, entries[2] + 2, lists[0] + 2);
  }
  images.emplace_back("shared lists", shared);
  for (const auto& [name, image] : images) {
    SCOPED_TRACE(name);
    ExpectReferencesAreTheParameters(Parsed(JsonOf(image, name)));
  }
}

}  // namespace
}  // namespace zarnel::exporter::test
