// The JSON document read back with a JSON parser and compared with what the test kit laid out:
// words, texts, exits, objects, entries and condacts.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>
#include <vector>

#include "export/tests/support.h"
#include "tests/demo/demo_game.h"
#include "tests/kit/opcodes.h"
#include "tests/kit/paw_game.h"

namespace zarnel::exporter::test {
namespace {

using rapidjson::Value;
using Index = rapidjson::SizeType;  // of a JSON array

// The document parsed, its encoding checked as UTF-8.
rapidjson::Document Parsed(const std::string& json) {
  rapidjson::Document document;
  document.Parse<rapidjson::kParseValidateEncodingFlag>(json.data(), json.size());
  EXPECT_FALSE(document.HasParseError()) << rapidjson::GetParseError_En(document.GetParseError())
                                         << " at " << document.GetErrorOffset();
  return document;
}

std::string StringOf(const Value& value) {
  return {value.GetString(), value.GetStringLength()};
}

// A word, or "null".
std::string WordOf(const Value& value) {
  return value.IsNull() ? "null" : StringOf(value);
}

std::string CodesOf(const Value& codes) {
  std::string values;
  for (const Value& code : codes.GetArray()) values += static_cast<char>(code.GetInt());
  return values;
}

// The opcodes and parameters of a list of condacts, byte after byte.
std::vector<std::uint8_t> CondactBytes(const Value& condacts) {
  std::vector<std::uint8_t> bytes;
  for (const Value& condact : condacts.GetArray()) {
    bytes.push_back(static_cast<std::uint8_t>(condact["opcode"].GetInt()));
    for (const Value& parameter : condact["parameters"].GetArray()) {
      bytes.push_back(static_cast<std::uint8_t>(parameter["value"].GetInt()));
    }
  }
  return bytes;
}

class DemoJsonTest : public ::testing::Test {
 protected:
  const kit::PawGame game_ = kit::DemoGame();
  const Spectrum image_ = kit::Lay(game_);
  const rapidjson::Document json_ = Parsed(JsonOf(image_, "demo.sna"));
};

TEST_F(DemoJsonTest, HeadAndHeader) {
  EXPECT_EQ(StringOf(json_["format"]), "zarnel-export");
  EXPECT_EQ(json_["version"].GetInt(), 2);
  EXPECT_EQ(StringOf(json_["snapshot"]["name"]), "demo.sna");
  EXPECT_EQ(StringOf(json_["snapshot"]["kind"]), "sna");
  const Value& header = json_["header"];
  EXPECT_EQ(header["locations"].GetInt(), 6);
  EXPECT_EQ(header["objects"].GetInt(), 6);
  EXPECT_EQ(header["messages"].GetInt(), 5);
  EXPECT_EQ(header["system_messages"].GetInt(), 8);
  EXPECT_EQ(header["processes"].GetInt(), 3);
  const Value& colours = header["colours"];
  EXPECT_EQ(colours["ink"].GetInt(), game_.colours.ink);
  EXPECT_EQ(colours["paper"].GetInt(), game_.colours.paper);
  EXPECT_EQ(colours["flash"].GetInt(), game_.colours.flash);
  EXPECT_EQ(colours["bright"].GetInt(), game_.colours.bright);
  EXPECT_EQ(colours["inverse"].GetInt(), game_.colours.inverse);
  EXPECT_EQ(colours["border"].GetInt(), game_.colours.border);
  // Each table where the kit put its address.
  const std::vector<std::pair<const char*, std::int32_t>> tables = {
      {"tokens", 0x944C},       {"processes", 0xFFD9},      {"object_names", 0xFFDB},
      {"locations", 0xFFDD},    {"messages", 0xFFDF},       {"system_messages", 0xFFE1},
      {"connections", 0xFFE3},  {"vocabulary", 0xFFE5},     {"initially_at", 0xFFE7},
      {"object_words", 0xFFE9}, {"weight_and_type", 0xFFEB}};
  for (const auto& [name, pointer] : tables) {
    EXPECT_EQ(header["tables"][name].GetInt(), image_.Dpeek(pointer)) << name;
  }
}

TEST_F(DemoJsonTest, VocabularyInTableOrderWithoutPadding) {
  const Value& vocabulary = json_["vocabulary"];
  ASSERT_EQ(vocabulary.Size(), game_.vocabulary.size());
  // The types in plain English, not as the listing spells them.
  const char* const type_names[] = {"verb",        "adverb",      "noun",   "adjective",
                                    "preposition", "conjunction", "pronoun"};
  for (Index i = 0; i < game_.vocabulary.size(); ++i) {
    const kit::Word& word = game_.vocabulary[i];
    std::string unpadded = word.text;
    unpadded.erase(unpadded.find_last_not_of(' ') + 1);
    EXPECT_EQ(StringOf(vocabulary[i]["word"]), unpadded);
    EXPECT_EQ(vocabulary[i]["number"].GetInt(), word.number);
    EXPECT_EQ(vocabulary[i]["type"].GetInt(), word.type);
    EXPECT_EQ(StringOf(vocabulary[i]["type_name"]), type_names[word.type]);
  }
}

// The codes are every value a reader sees; the text is the listing's.
TEST_F(DemoJsonTest, TextsAndTokens) {
  const auto check = [&](const char* key, const std::vector<std::string>& texts) {
    const Value& table = json_[key];
    ASSERT_EQ(table.Size(), texts.size()) << key;
    for (Index k = 0; k < texts.size(); ++k) {
      EXPECT_EQ(table[k]["number"].GetInt(), static_cast<int>(k));
      const std::string expanded = Expanded(texts[k], game_.tokens);
      EXPECT_EQ(CodesOf(table[k]["codes"]), expanded) << key << " " << k;
      if (expanded.find_first_of("\"^\a\r") == std::string::npos) {
        EXPECT_EQ(StringOf(table[k]["text"]), expanded) << key << " " << k;
      }
    }
  };
  check("messages", game_.messages);
  check("system_messages", game_.system_messages);
  std::vector<std::string> descriptions, names;
  for (const kit::Location& location : game_.locations) descriptions.push_back(location.text);
  for (const kit::Object& object : game_.objects) names.push_back(object.name);
  check("locations", descriptions);
  check("object_names", names);
  EXPECT_EQ(StringOf(json_["messages"][3]["text"]),
            "The book reads: {34}Keep the light burning.{34}");
  EXPECT_EQ(StringOf(json_["system_messages"][7]["text"]), "Do you want to try again? {94}^");
  EXPECT_EQ(StringOf(json_["locations"][5]["text"]),
            "The lamp room. Far below, the sea heaves in the dark.{13}");

  const Value& tokens = json_["tokens"];
  ASSERT_EQ(tokens.Size(), 92u);
  for (Index i = 0; i < 92; ++i) {
    EXPECT_EQ(tokens[i]["code"].GetInt(), 164 + static_cast<int>(i));
    EXPECT_EQ(CodesOf(tokens[i]["codes"]), game_.tokens[i]);
  }
  EXPECT_EQ(StringOf(tokens[0]["text"]), "the ");
  EXPECT_EQ(StringOf(tokens[91]["text"]), "!{13}");
}

TEST_F(DemoJsonTest, ConnectionsAndObjects) {
  const Value& connections = json_["connections"];
  ASSERT_EQ(connections.Size(), game_.locations.size());
  for (Index l = 0; l < game_.locations.size(); ++l) {
    EXPECT_EQ(connections[l]["location"].GetInt(), static_cast<int>(l));
    const Value& exits = connections[l]["exits"];
    ASSERT_EQ(exits.Size(), game_.locations[l].exits.size());
    for (Index e = 0; e < exits.Size(); ++e) {
      EXPECT_EQ(exits[e]["word"].GetInt(), game_.locations[l].exits[e].word);
      EXPECT_EQ(exits[e]["to"].GetInt(), game_.locations[l].exits[e].destination);
    }
  }
  EXPECT_EQ(WordOf(connections[0]["exits"][0]["direction"]), "NORTH");
  EXPECT_EQ(WordOf(connections[3]["exits"][0]["direction"]), "DOWN");

  const Value& objects = json_["objects"];
  ASSERT_EQ(objects.Size(), game_.objects.size());
  for (Index i = 0; i < game_.objects.size(); ++i) {
    const kit::Object& object = game_.objects[i];
    EXPECT_EQ(objects[i]["number"].GetInt(), static_cast<int>(i));
    EXPECT_EQ(objects[i]["noun"]["number"].GetInt(), object.noun);
    EXPECT_EQ(objects[i]["adjective"]["number"].GetInt(), object.adjective);
    EXPECT_EQ(objects[i]["weight"].GetInt(), object.weight_and_type & 63);
    EXPECT_EQ(objects[i]["container"].GetBool(), (object.weight_and_type & 64) != 0);
    EXPECT_EQ(objects[i]["wearable"].GetBool(), (object.weight_and_type & 128) != 0);
  }
  EXPECT_EQ(WordOf(objects[0]["noun"]["word"]), "LAMP");
  EXPECT_EQ(WordOf(objects[0]["adjective"]["word"]), "BRASS");
  EXPECT_EQ(WordOf(objects[3]["adjective"]["word"]), "null");
  EXPECT_EQ(objects[0]["initially_at"].GetInt(), 5);
  EXPECT_EQ(StringOf(objects[3]["initially_at"]), "worn");
  EXPECT_EQ(StringOf(objects[4]["initially_at"]), "carried");
  EXPECT_EQ(StringOf(objects[5]["initially_at"]), "not_created");
}

TEST_F(DemoJsonTest, ProcessEntriesAndCondacts) {
  const Value& processes = json_["processes"];
  ASSERT_EQ(processes.Size(), game_.processes.size());
  for (Index p = 0; p < game_.processes.size(); ++p) {
    EXPECT_EQ(processes[p]["number"].GetInt(), static_cast<int>(p));
    const Value& entries = processes[p]["entries"];
    ASSERT_EQ(entries.Size(), game_.processes[p].size());
    for (Index e = 0; e < entries.Size(); ++e) {
      const kit::Entry& entry = game_.processes[p][e];
      EXPECT_EQ(entries[e]["index"].GetInt(), static_cast<int>(e));
      EXPECT_EQ(entries[e]["verb"]["number"].GetInt(), entry.verb);
      EXPECT_EQ(entries[e]["noun"]["number"].GetInt(), entry.noun);
      EXPECT_EQ(CondactBytes(entries[e]["condacts"]), entry.condacts) << p << " " << e;
    }
  }
  const Value& open = processes[0]["entries"][0];
  EXPECT_EQ(WordOf(open["verb"]["word"]), "OPEN");
  EXPECT_EQ(WordOf(open["noun"]["word"]), "DOOR");
  const Value& light = processes[0]["entries"][3]["condacts"];
  EXPECT_EQ(StringOf(light[0]["name"]), "AT");
  EXPECT_EQ(StringOf(light[3]["name"]), "SWAP");
  EXPECT_EQ(StringOf(light[0]["class"]), "condition");
  EXPECT_EQ(StringOf(light[0]["parameters"][0]["kind"]), "location");
  EXPECT_EQ(StringOf(light[3]["class"]), "action");
  ASSERT_EQ(light[3]["parameters"].Size(), 2u);
  EXPECT_EQ(StringOf(light[3]["parameters"][0]["kind"]), "object");
  EXPECT_EQ(StringOf(light[3]["parameters"][1]["kind"]), "object");
  EXPECT_EQ(StringOf(light[7]["name"]), "DONE");
  EXPECT_EQ(light[7]["parameters"].Size(), 0u);
  EXPECT_TRUE(processes[2]["entries"][2]["condacts"].Empty());
}

// The characters that need care, and words the vocabulary lacks.
TEST(OddJsonTest, EscapesWordsAndMissingRecords) {
  const rapidjson::Document json = Parsed(JsonOf(kit::Lay(OddGame())));
  const Value& vocabulary = json["vocabulary"];
  ASSERT_EQ(vocabulary.Size(), 7u);
  EXPECT_EQ(StringOf(vocabulary[1]["word"]), "Q\"\\{127}{1}");
  EXPECT_EQ(StringOf(vocabulary[2]["word"]), "{128}{164}{255}Z");
  EXPECT_EQ(StringOf(vocabulary[6]["type_name"]), "reserved");

  const Value& messages = json["messages"];
  EXPECT_EQ(StringOf(messages[0]["text"]),
            "Bell^ quote{34} caret{94} back\\ del{127} hi{128}{163} cr{13}");
  EXPECT_EQ(CodesOf(messages[0]["codes"]), OddGame().messages[0]);
  EXPECT_EQ(StringOf(messages[1]["text"]), "the catx{1}y");
  EXPECT_EQ(CodesOf(messages[1]["codes"]), "the catx\x01y");
  EXPECT_EQ(StringOf(messages[2]["text"]), "");
  EXPECT_TRUE(messages[2]["codes"].Empty());

  const Value& exits = json["connections"][0]["exits"];
  EXPECT_EQ(WordOf(exits[0]["direction"]), "NORTH");  // no verb 2: the noun
  EXPECT_EQ(WordOf(exits[1]["direction"]), "Q\"\\{127}{1}");
  EXPECT_EQ(WordOf(exits[2]["direction"]), "null");
  EXPECT_EQ(exits[2]["to"].GetInt(), 7);

  const Value& objects = json["objects"];
  EXPECT_EQ(WordOf(objects[1]["noun"]["word"]), "null");
  EXPECT_EQ(objects[2]["weight"].GetInt(), 63);
  EXPECT_TRUE(objects[2]["container"].GetBool() && objects[2]["wearable"].GetBool());
  EXPECT_EQ(objects[4]["initially_at"].GetInt(), 255);

  // The words of each entry's columns: the verb byte as a verb, else up to 19 as a noun.
  const Value& entries = json["processes"][0]["entries"];
  const std::vector<std::pair<std::string, std::string>> columns = {
      {"Q\"\\{127}{1}", "LAMP"},    {"NORTH", "null"}, {"null", "null"},
      {"{128}{164}{255}Z", "null"}, {"null", "null"},  {"null", "NORTH"}};
  ASSERT_EQ(entries.Size(), columns.size());
  for (Index e = 0; e < columns.size(); ++e) {
    EXPECT_EQ(WordOf(entries[e]["verb"]["word"]), columns[e].first) << e;
    EXPECT_EQ(WordOf(entries[e]["noun"]["word"]), columns[e].second) << e;
  }
  // 1 and 255 carry the listing's marks, and the word that is looked up all the same.
  EXPECT_EQ(StringOf(entries[1]["noun"]["wildcard"]), "_");
  EXPECT_FALSE(entries[1]["verb"].HasMember("wildcard"));
  EXPECT_EQ(StringOf(entries[2]["verb"]["wildcard"]), "*");
  EXPECT_EQ(StringOf(entries[2]["noun"]["wildcard"]), "*");
  const Value& no_record = entries[1]["condacts"][1];
  EXPECT_EQ(no_record["opcode"].GetInt(), 200);
  EXPECT_TRUE(no_record["name"].IsNull());
  EXPECT_TRUE(no_record["class"].IsNull());
  EXPECT_TRUE(no_record["parameters"].Empty());
}

// Byte 127, which the listing writes as it is, is {127} wherever the export writes it: in a
// text, in a token and a text that uses it, in a word and in the map's labels.
TEST(DeleteJsonTest, WrittenBracedEverywhere) {
  kit::PawGame game;
  game.tokens = {"a\x7f"};
  game.vocabulary = {{"N\x7f", 2, kit::kNoun}};
  game.messages = {"del\x7f", kit::Token(164)};
  game.locations = {{"Hall\x7f", {{2, 0}}}};
  const Spectrum image = kit::Lay(game);
  const rapidjson::Document json = Parsed(JsonOf(image));
  EXPECT_EQ(StringOf(json["messages"][0]["text"]), "del{127}");
  EXPECT_EQ(StringOf(json["messages"][1]["text"]), "a{127}");
  EXPECT_EQ(StringOf(json["tokens"][0]["text"]), "a{127}");
  EXPECT_EQ(CodesOf(json["tokens"][0]["codes"]), "a\x7f");
  EXPECT_EQ(StringOf(json["vocabulary"][0]["word"]), "N{127}");
  EXPECT_EQ(WordOf(json["connections"][0]["exits"][0]["direction"]), "N{127}");
  const std::string dot = DotOf(image);
  EXPECT_NE(dot.find("Hall{127}"), std::string::npos) << dot;
  EXPECT_NE(dot.find("label=\"N{127} &#8594; 0\""), std::string::npos) << dot;  // a loop: a stub
  EXPECT_EQ(dot.find('\x7f'), std::string::npos) << dot;
}

// The open brace is {123} in every text, token, word and name of the document, so that each
// {n} stands for one byte: a text of the characters {1} is not the text of byte 1, nor a name
// of the characters {255} that of byte 255. The map keeps the brace, which it only shows.
TEST(OpenBraceJsonTest, WrittenBracedSoEachEscapeIsOneByte) {
  kit::PawGame game;
  game.tokens = {"a{"};
  game.vocabulary = {{"N{", 2, kit::kNoun}};
  game.messages = {"x{1}", "x\x01", kit::Token(164)};
  game.locations = {{"Hall{", {{2, 0}}}};
  const Spectrum image = kit::Lay(game);
  const rapidjson::Document json = Parsed(JsonOf(image));
  EXPECT_EQ(StringOf(json["messages"][0]["text"]), "x{123}1}");
  EXPECT_EQ(StringOf(json["messages"][1]["text"]), "x{1}");
  EXPECT_EQ(StringOf(json["messages"][2]["text"]), "a{123}");
  EXPECT_EQ(StringOf(json["tokens"][0]["text"]), "a{123}");
  EXPECT_EQ(CodesOf(json["tokens"][0]["codes"]), "a{");
  EXPECT_EQ(StringOf(json["vocabulary"][0]["word"]), "N{123}");
  EXPECT_EQ(WordOf(json["connections"][0]["exits"][0]["direction"]), "N{123}");
  EXPECT_EQ(StringOf(json["locations"][0]["text"]), "Hall{123}");
  const struct {
    std::string name, written;
  } names[] = {{"a{255}.sna", "a{123}255}.sna"},
               {"a\xff.sna", "a{255}.sna"},
               {"caf\xc3\xa9{.sna", "caf\xc3\xa9{123}.sna"},
               {"\xff{.sna", "{255}{123}.sna"}};
  for (const auto& name : names) {
    EXPECT_EQ(StringOf(Parsed(JsonOf(image, name.name))["snapshot"]["name"]), name.written);
  }
  EXPECT_NE(DotOf(image).find("Hall{"), std::string::npos);
}

// The snapshot's name as typed, in UTF-8; a name that is not valid UTF-8 with its other bytes
// written {n}.
TEST(NameJsonTest, AsTypedWhereItIsUtf8) {
  const Spectrum image = kit::Lay(kit::DemoGame());
  EXPECT_EQ(StringOf(Parsed(JsonOf(image, "caf\xc3\xa9 \"1\".sna"))["snapshot"]["name"]),
            "caf\xc3\xa9 \"1\".sna");
  EXPECT_EQ(StringOf(Parsed(JsonOf(image, "bad\xff\x01.sna"))["snapshot"]["name"]),
            "bad{255}{1}.sna");
}

// A text far longer than any piece the writer hands to RapidJSON at once.
TEST(LongTextJsonTest, ComesBackWhole) {
  kit::PawGame game;
  std::string token;
  while (token.size() < 255) token += "ab\\\"";
  token.resize(255);
  game.tokens = {token};
  game.messages = {std::string(200, static_cast<char>(164)) + "end"};
  const rapidjson::Document json = Parsed(JsonOf(kit::Lay(game)));
  std::string shown;
  for (const char c : token) shown += c == '"' ? std::string("{34}") : std::string(1, c);
  std::string expected;
  for (int i = 0; i < 200; ++i) expected += shown;
  EXPECT_EQ(StringOf(json["messages"][0]["text"]), expected + "end");
  EXPECT_EQ(json["messages"][0]["codes"].Size(), 200u * 255u + 3u);
}

// The document as RapidJSON's Writer writes what it holds, on one line ended by a line feed:
// parsed and written again, value by value, it comes back byte for byte, but for the line feed.
std::string RewrittenByRapidJson(const std::string& json) {
  const rapidjson::Document document = Parsed(json);
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  document.Accept(writer);
  return std::string(buffer.GetString(), buffer.GetSize()) + '\n';
}

// Words of five characters that each take the most room: {254} (a word cannot begin with 255,
// whose complement ends the vocabulary), the longest that a WordText holds, and the backslash,
// which JSON escapes; in every place a word goes. Under the sanitizers a WordText one character
// short fails here.
kit::PawGame LongestWordsGame() {
  using kit::kAdjective, kit::kNoun, kit::kVerb;
  kit::PawGame game;
  const std::string braced(5, '\xfe');
  const std::string backslashes(5, '\\');
  game.vocabulary = {{braced, 2, kNoun},      {backslashes, 20, kVerb},
                     {braced, 21, kVerb},     {backslashes, 50, kNoun},
                     {braced, 3, kAdjective}, {backslashes, 4, kAdjective}};
  game.locations = {{"A hall.", {{2, 1}, {20, 0}}}, {"A yard.", {{21, 0}}}};
  game.objects = {{"a lamp", 2, 3, 0, 0}, {"a rag", 50, 4, 1, 0}};
  using enum kit::Op;
  game.processes = {{{20, 2, {DONE}}, {21, 50, {}}, {2, 50, {}}}};
  return game;
}

TEST(LongestWordsJsonTest, ComeBackWholeInEveryPlace) {
  const std::string json = JsonOf(kit::Lay(LongestWordsGame()));
  const rapidjson::Document document = Parsed(json);
  const std::string braced = "{254}{254}{254}{254}{254}";
  const std::string backslashes(5, '\\');
  ASSERT_EQ(document["vocabulary"].Size(), 6u);
  EXPECT_EQ(StringOf(document["vocabulary"][0]["word"]), braced);
  EXPECT_EQ(StringOf(document["vocabulary"][1]["word"]), backslashes);
  const Value& exits = document["connections"][0]["exits"];
  ASSERT_EQ(exits.Size(), 2u);
  EXPECT_EQ(WordOf(exits[0]["direction"]), braced);
  EXPECT_EQ(WordOf(exits[1]["direction"]), backslashes);
  const Value& objects = document["objects"];
  ASSERT_EQ(objects.Size(), 2u);
  EXPECT_EQ(WordOf(objects[0]["noun"]["word"]), braced);
  EXPECT_EQ(WordOf(objects[0]["adjective"]["word"]), braced);
  EXPECT_EQ(WordOf(objects[1]["noun"]["word"]), backslashes);
  EXPECT_EQ(WordOf(objects[1]["adjective"]["word"]), backslashes);
  const Value& entries = document["processes"][0]["entries"];
  ASSERT_EQ(entries.Size(), 3u);
  EXPECT_EQ(WordOf(entries[0]["verb"]["word"]), backslashes);
  EXPECT_EQ(WordOf(entries[0]["noun"]["word"]), braced);
  EXPECT_EQ(WordOf(entries[1]["verb"]["word"]), braced);
  EXPECT_EQ(WordOf(entries[1]["noun"]["word"]), backslashes);
  EXPECT_EQ(WordOf(entries[2]["verb"]["word"]), braced);  // no verb 2: the noun
  EXPECT_EQ(RewrittenByRapidJson(json), json);
}

TEST(CanonicalJsonTest, WrittenAsRapidJsonWritesWhatItHolds) {
  std::vector<std::pair<std::string, Spectrum>> images = DamagedImages();
  images.emplace_back("demo", kit::Lay(kit::DemoGame()));
  images.emplace_back("odd", kit::Lay(OddGame()));
  for (const auto& [name, image] : images) {
    SCOPED_TRACE(name);
    const std::string json = JsonOf(image, name);
    EXPECT_EQ(RewrittenByRapidJson(json), json);
  }
}

// Images with no game in them give documents as whole, whatever their bytes.
TEST(DamagedJsonTest, EveryDocumentParses) {
  for (const auto& [name, image] : DamagedImages()) {
    SCOPED_TRACE(name);
    const rapidjson::Document json = Parsed(JsonOf(image, name));
    ASSERT_TRUE(json.IsObject());
    EXPECT_EQ(json["locations"].Size(), json["header"]["locations"].GetUint());
    EXPECT_EQ(json["connections"].Size(), json["header"]["locations"].GetUint());
    EXPECT_EQ(json["processes"].Size(), json["header"]["processes"].GetUint());
    EXPECT_EQ(json["tokens"].Size(), 92u);
  }
}

}  // namespace
}  // namespace zarnel::exporter::test
