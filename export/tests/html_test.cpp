// The page as a reader meets it: what its sections say, every character escaped once, every
// link finding its target, tidy finding no fault in it and Chromium showing its sections.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <unistd.h>

#include <algorithm>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "bench/bench_games.h"
#include "database/condacts.h"
#include "database/database.h"
#include "database/references.h"
#include "export/tests/support.h"
#include "tests/demo/demo_game.h"
#include "tests/kit/opcodes.h"
#include "tests/kit/paw_game.h"
#include "tests/kit/snapshot_files.h"

namespace zarnel::exporter::test {
namespace {

// The value of every attribute named name in the page, in order. Values never hold a double
// quote: the page escapes every one.
std::vector<std::string> Attributes(const std::string& page, const std::string& name) {
  std::vector<std::string> values;
  const std::string start = " " + name + "=\"";
  for (std::size_t at = page.find(start); at != std::string::npos; at = page.find(start, at)) {
    at += start.size();
    const std::size_t end = page.find('"', at);
    values.push_back(page.substr(at, end - at));
    at = end;
  }
  return values;
}

// Every id is unique, every link is to an id of the page, and nothing is fetched from outside.
void ExpectLinksResolve(const std::string& page) {
  std::set<std::string> ids;
  for (const std::string& id : Attributes(page, "id")) {
    EXPECT_TRUE(ids.insert(id).second) << "id " << id << " twice";
  }
  std::size_t links = 0;
  for (const std::string& href : Attributes(page, "href")) {
    ASSERT_TRUE(href.starts_with("#")) << href;
    EXPECT_TRUE(ids.contains(href.substr(1))) << href << " leads nowhere";
    ++links;
  }
  EXPECT_GT(links, 0u);
  EXPECT_TRUE(Attributes(page, "src").empty());
  EXPECT_EQ(page.find("<link"), std::string::npos);
  // url() only for the arrowheads of the map, which are in the page.
  for (std::size_t at = page.find("url("); at != std::string::npos;
       at = page.find("url(", at + 1)) {
    EXPECT_EQ(page.substr(at, 12), "url(#arrow)\"");
  }
}

// An id: a prefix and a number.
std::string Id(const std::string& prefix, int number) {
  std::ostringstream id;
  id << prefix << number;
  return id.str();
}

// The part of the page from the element with this id to the end of the element it opens.
std::string Element(const std::string& page, const std::string& tag, const std::string& id) {
  std::ostringstream opening, closing;  // not added up: g++ 12 warns of a false overlap
  opening << "<" << tag << " id=\"" << id << "\">";
  closing << "</" << tag << ">";
  const std::size_t start = page.find(opening.str());
  if (start == std::string::npos) return "";
  const std::string end = closing.str();
  return page.substr(start, page.find(end, start) + end.size() - start);
}

TEST(HtmlTest, LinksResolveIdsAreUnique) {
  ExpectLinksResolve(HtmlOf(kit::Lay(kit::DemoGame()), "demo.sna"));
  ExpectLinksResolve(HtmlOf(kit::Lay(OddGame()), "odd.sna"));
  for (const auto& [name, image] : DamagedImages()) {
    SCOPED_TRACE(name);
    ExpectLinksResolve(HtmlOf(image, name + ".sna"));
  }
}

TEST(HtmlTest, DemoLocationObjectEntryAndWords) {
  const std::string page = HtmlOf(kit::Lay(kit::DemoGame()), "demo.sna");
  // Each use says where it is in words, one line for each process.
  EXPECT_EQ(Element(page, "article", "l5"),
            "<article id=\"l5\">\n<h3>Location 5</h3>\n"
            "<p class=\"text\">The lamp room. Far below, the sea heaves in the dark.<br></p>\n"
            "<h4>Exits</h4>\n<ul class=\"links\">\n"
            "<li><a href=\"#l4\" title=\"The base of the tower. A spiral stair leads up.\">"
            "DOWN &rarr; 4</a></li>\n</ul>\n"
            "<h4>Objects here at the start</h4>\n"
            "<p><a href=\"#o0\" title=\"a brass lamp\">0</a> a brass lamp</p>\n"
            "<h4>Used by</h4>\n<ul class=\"uses\">\n"
            "<li><a href=\"#p0e3\">P0 E3 LIGHT LAMP \u00B7 AT (condition)</a></li>\n"
            "<li><a href=\"#p1e0\">P1 E0 * * \u00B7 AT (condition)</a></li>\n"
            "<li><a href=\"#p2e1\">P2 E1 * * \u00B7 PLACE (action, second parameter)</a></li>\n"
            "</ul>\n</article>");
  // Worn, carried and not created are no locations; the noun is a link to its word, and the
  // object links to the entries its noun keys.
  const std::string coat = Element(page, "article", "o3");
  EXPECT_NE(coat.find("<dt>Noun</dt><dd class=\"word\"><a href=\"#w2-54\">COAT (54)</a></dd>\n"
                      "<dt>Adjective</dt><dd class=\"word\">none</dd>\n"
                      "<dt>Initially at</dt><dd>worn</dd>\n"),
            std::string::npos)
      << coat;
  EXPECT_NE(Element(page, "article", "o0")
                .find("<h4>Entries keyed by its noun</h4>\n"
                      "<p class=\"refs\"><a href=\"#p0e3\">P0 E3 LIGHT LAMP</a></p>\n"),
            std::string::npos);
  EXPECT_NE(Element(page, "article", "o4").find("<dd>carried</dd>"), std::string::npos);
  EXPECT_NE(Element(page, "article", "o5").find("<dd>not created</dd>"), std::string::npos);
  EXPECT_NE(
      Element(page, "article", "o1")
          .find("<dd>location <a href=\"#l2\" title=\"Rock pools. The tide is coming in.\">2</a>"),
      std::string::npos);
  // Condacts one to a line, as the listing shows them, each parameter that names something a
  // link to it, with what it names beside its number.
  EXPECT_NE(page.find("<div class=\"entry\" id=\"p0e3\">\n"
                      "<h4>Entry 3: <span class=\"word\">LIGHT LAMP</span></h4>\n<pre>"
                      "AT             <a href=\"#l5\">5 \u201CThe lamp room. Far below, the sea "
                      "heaves in the dark.\u201D</a>\n"
                      "CARRIED        <a href=\"#o0\">0 \u201Ca brass lamp\u201D</a>\n"
                      "CARRIED        <a href=\"#o4\">4 \u201Ca can of oil\u201D</a>\n"
                      "SWAP           <a href=\"#o0\">0 \u201Ca brass lamp\u201D</a>   "
                      "<a href=\"#o5\">5 \u201Ca lit lamp\u201D</a>\n"
                      "MESSAGE        <a href=\"#m2\">2 \u201CThe lamp flares into life, "
                      "throwing light across the sea.\u201D</a>\n"
                      "PLUS          <a href=\"#f30\">30</a>  50\n"
                      "SET           <a href=\"#f20\">20</a>\n"
                      "DONE        \n</pre>\n</div>\n"),
            std::string::npos);
  // A flag's entries in two lists: those that set or change it, those that test it.
  EXPECT_NE(Element(page, "article", "f30")
                .find("<h4>Set or changed by (actions)</h4>\n<ul class=\"uses\">\n"
                      "<li><a href=\"#p0e3\">P0 E3 LIGHT LAMP \u00B7 PLUS (action, first "
                      "parameter)</a></li>\n"
                      "<li><a href=\"#p1e0\">P1 E0 * * \u00B7 LET (action, first parameter)</a>"
                      "</li>\n</ul>\n<h4>Tested by (conditions)</h4>\n<ul class=\"uses\">\n"
                      "<li><a href=\"#p2e1\">P2 E1 * * \u00B7 EQ (condition, first parameter)"
                      "</a></li>\n</ul>\n"),
            std::string::npos)
      << Element(page, "article", "f30");
  // Synonyms key the same entries; a direction keys the entries whose verb byte is its number.
  for (const std::string word : {"GET", "TAKE"}) {
    EXPECT_NE(page.find("<td class=\"word\">" + word +
                        "</td><td class=\"number\">20</td><td class=\"refs\">"
                        "<a href=\"#p0e6\">P0 E6 GET _</a></td></tr>"),
              std::string::npos)
        << word;
  }
  EXPECT_NE(page.find("<tr id=\"w2-2\"><td class=\"word\">NORTH</td><td class=\"number\">2</td>"
                      "<td class=\"refs\"><span class=\"none\">none</span>; as a verb: "
                      "<a href=\"#p0e2\">P0 E2 NORTH _</a></td>"),
            std::string::npos);
}

// Tables that share entries: process 1 starts at the second entry of process 0, and process 2
// at its first. Each entry is listed under each process that holds it, at its place there.
TEST(HtmlTest, EntriesKeyedInEveryTableThatHoldsThem) {
  kit::PawGame game;
  game.vocabulary = {{"GET", 20, kit::kVerb}, {"DROP", 21, kit::kVerb}, {"LAMP", 50, kit::kNoun}};
  game.processes = {{{20, 50, {}}, {21, 50, {}}, {20, 255, {}}}, {{1, 1, {}}}, {{1, 1, {}}}};
  Spectrum image = kit::Lay(game);
  const std::int32_t offpro = Database(image).header().Offpro;
  const int first = image.Dpeek(offpro);
  kit::Dpoke(image, offpro + 2, first + ProcessTable::kEntrySize);
  kit::Dpoke(image, offpro + 4, first);
  const std::string page = HtmlOf(image);
  const auto keyed = [&](const std::string& word) {
    const std::size_t row = page.find("<td class=\"word\">" + word + "</td>");
    return page.substr(row, page.find("</tr>", row) - row);
  };
  EXPECT_NE(keyed("GET").find(">P0 E0 GET LAMP</a>, <a href=\"#p0e2\">P0 E2 GET _</a>, "
                              "<a href=\"#p1e1\">P1 E1 GET _</a>, <a href=\"#p2e0\">P2 E0 GET LAMP"
                              "</a>, <a href=\"#p2e2\">P2 E2 GET _</a></td>"),
            std::string::npos)
      << keyed("GET");
  EXPECT_NE(keyed("DROP").find(">P0 E1 DROP LAMP</a>, <a href=\"#p1e0\">P1 E0 DROP LAMP</a>, "
                               "<a href=\"#p2e1\">P2 E1 DROP LAMP</a></td>"),
            std::string::npos)
      << keyed("DROP");
  ExpectLinksResolve(page);
}

// A game whose every kind of text holds the characters that markup gives a meaning.
kit::PawGame MarkupGame() {
  kit::PawGame game;
  game.tokens = {"<i>"};
  game.vocabulary = {{"<&>'", 20, kit::kVerb}};
  game.messages = {"a<b & c>d 'e' \"f\"" + kit::Token(164)};
  game.system_messages = {"&amp;"};
  game.locations = {{"<script>x</script>", {{20, 0}}}};
  game.objects = {{"Tom's <hat>", 255, 255, 0, 0}};
  return game;
}

TEST(HtmlTest, EveryCharacterEscapedOnce) {
  const std::string page = HtmlOf(kit::Lay(MarkupGame()), "<b>&\n.sna");
  const struct {
    std::string where, expected;
  } cases[] = {
      {"title", "<title>&lt;b&gt;&amp;{10}.sna - zarnel-export</title>"},
      {"message", "<p class=\"text\">a&lt;b &amp; c&gt;d &#39;e&#39; &quot;f&quot;&lt;i&gt;</p>"},
      {"system message", "<p class=\"text\">&amp;amp;</p>"},
      {"location", "<p class=\"text\">&lt;script&gt;x&lt;/script&gt;</p>"},
      {"exit", "title=\"&lt;script&gt;x&lt;/script&gt;\">&lt;&amp;&gt;&#39; &rarr; 0</a>"},
      {"object", "<p class=\"text\">Tom&#39;s &lt;hat&gt;</p>"},
      {"object at its location", "title=\"Tom&#39;s &lt;hat&gt;\">0</a> Tom&#39;s &lt;hat&gt;"},
      {"word", "<td class=\"word\">&lt;&amp;&gt;&#39;</td>"},
      {"token", "<td class=\"token\">&lt;i&gt;</td>"},
  };
  for (const auto& c : cases) EXPECT_NE(page.find(c.expected), std::string::npos) << c.where;
  EXPECT_EQ(page.find("<script>x"), std::string::npos);
  EXPECT_EQ(page.find("<i>"), std::string::npos);
}

// Each character that markup gives a meaning reaches the page only as its entity, whether it
// comes in a word, a text or the snapshot's name, and wherever they are shown: in an element,
// a title or a label.
TEST(HtmlTest, EachMarkupCharacterIsAnEntityFromAWordATextAndTheName) {
  const struct {
    char character;
    std::string entity;
  } characters[] = {{'<', "&lt;"}, {'>', "&gt;"}, {'&', "&amp;"}, {'"', "&quot;"}, {'\'', "&#39;"}};
  for (const auto& [character, entity] : characters) {
    const std::string c(1, character);
    SCOPED_TRACE(c);
    kit::PawGame game;
    game.vocabulary = {{"A" + c + "B", 20, kit::kVerb}};
    game.messages = {"x" + c + "y"};
    game.locations = {{"L" + c + "M", {{20, 0}}}};
    game.objects = {{"O" + c + "P", 255, 255, 0, 0}};
    game.processes = {{{20, 255, {kit::MESSAGE, 0, kit::PRESENT, 0}}}};
    const std::string page = HtmlOf(kit::Lay(game), "n" + c + ".sna");
    for (const std::string& shown :
         {"A" + c + "B", "x" + c + "y", "L" + c + "M", "O" + c + "P", "n" + c + ".sna"}) {
      EXPECT_EQ(page.find(shown), std::string::npos) << shown << " is written as it is";
    }
    EXPECT_NE(page.find("<title>n" + entity + ".sna - zarnel-export</title>"), std::string::npos);
    EXPECT_NE(page.find("<td class=\"word\">A" + entity + "B</td>"), std::string::npos);
    EXPECT_NE(page.find("<p class=\"text\">x" + entity + "y</p>"), std::string::npos);
    EXPECT_NE(page.find("L" + entity + "M"), std::string::npos);
    EXPECT_NE(page.find("O" + entity + "P"), std::string::npos);
  }
}

// Texts as the Spectrum shows them: its own characters as Unicode, the line ends as breaks, a
// code with no character and a user-defined graphic marked, inside a token as well.
TEST(HtmlTest, TextsInTheReadingForm) {
  kit::PawGame game;
  game.tokens = {"\x10<"};
  game.messages = {"^`\x7f\x83\a\r\x10\x90<" + kit::Token(164)};
  game.locations = {{"x", {}}};
  const std::string page = HtmlOf(kit::Lay(game));
  EXPECT_NE(page.find("<p class=\"text\">\u2191\u00A3\u00A9\u2580<br><br>"
                      "<span class=\"code\">{16}</span><span class=\"udg\">A</span>&lt;"
                      "<span class=\"code\">{16}</span>&lt;</p>"),
            std::string::npos)
      << Element(page, "article", "m0");
}

// In a game of 255 locations, the codes 252 to 254 still say not created, worn and carried.
TEST(HtmlTest, ObjectCodesAreNoLocations) {
  kit::PawGame game;
  game.locations.assign(255, {"x", {}});
  game.objects = {{"a", 255, 255, 252, 0}, {"b", 255, 255, 253, 0}, {"c", 255, 255, 254, 0}};
  const std::string page = HtmlOf(kit::Lay(game));
  for (const std::string location : {"l252", "l253", "l254"}) {
    EXPECT_NE(Element(page, "article", location)
                  .find("<h4>Objects here at the start</h4>\n<p class=\"none\">none</p>\n"),
              std::string::npos)
        << location;
  }
}

// Message 0 printed twice, message 1 by no one, a flag set and tested, an object named twice by
// one condact, a word named by NOUN2, a process run by PROCESS, a location only a GOTO reaches
// and one nothing reaches, and parameters that name what the game does not have.
kit::PawGame ReferencesGame() {
  using enum kit::Op;
  kit::PawGame game;
  game.vocabulary = {{"GET", 20, kit::kVerb}, {"LAMP", 50, kit::kNoun}, {"TORCH", 50, kit::kNoun}};
  game.messages = {"Hello.", "Never."};
  game.system_messages = {"Dark."};
  game.locations = {
      {"Start.", {{2, 1}}}, {"Room.", {{3, 0}, {4, 9}}}, {"Cellar.", {}}, {"Void.", {}}};
  game.objects = {{"a lamp", 50, 255, 0, 0}, {"a cup", 255, 255, 12, 0}};
  game.processes = {
      {{20, 50, {AT, 1, MESSAGE, 0, GOTO, 2}},
       {20, 255, {ZERO, 5, MESSAGE, 0, SET, 5, PROCESS, 1, NOUN2, 50, SWAP, 1, 1}}},
      {{1, 1, {SYSMESS, 0, MESSAGE, 9, PROCESS, 7, PLACE, 0, 3}}},
  };
  return game;
}

// A use as the page and the JSON give it: process, entry, condact name, parameter and class.
using Use5 = std::tuple<int, int, std::string, int, std::string>;

// The uses a "used by" list links to, each "P1 E0 * * · PLACE (action, second parameter)".
std::vector<Use5> Listed(const std::string& element) {
  static const std::regex kUse(
      R"re(<a href="#p(\d+)e(\d+)">P\1 E\2 [^<]* · ([A-Z0-9]+) \((condition|action)(, (first|second) parameter)?\)</a>)re");
  std::vector<Use5> uses;
  for (auto it = std::sregex_iterator(element.begin(), element.end(), kUse);
       it != std::sregex_iterator(); ++it) {
    const std::smatch& use = *it;
    uses.emplace_back(std::stoi(use[1]), std::stoi(use[2]), use[3], use[6] == "second" ? 1 : 0,
                      use[4]);
  }
  return uses;
}

// The name of condact c of entry e of process p.
std::string CondactName(const Database& database, int p, int e, int c) {
  for (const ProcessEntry entry : database.Process(p)) {
    if (e-- > 0) continue;
    for (const CondactLine line : entry.condacts) {
      if (c-- == 0) return std::string(line.record->name);
    }
  }
  return {};
}

std::vector<Use5> UsesInJson(const Database& database, const rapidjson::Value& item) {
  std::vector<Use5> uses;
  for (const rapidjson::Value& use : item["used_by"].GetArray()) {
    const int p = use["process"].GetInt();
    const int e = use["entry"].GetInt();
    uses.emplace_back(p, e, CondactName(database, p, e, use["condact"].GetInt()),
                      use["parameter"].GetInt(), use["class"].GetString());
  }
  return uses;
}

TEST(HtmlTest, UsedByListsAreTheJsonReferences) {
  for (const kit::PawGame& game : {kit::DemoGame(), ReferencesGame()}) {
    const Spectrum image = kit::Lay(game);
    const Database database(image);
    const std::string page = HtmlOf(image);
    rapidjson::Document json;
    json.Parse(JsonOf(image).c_str());
    ASSERT_TRUE(json.IsObject() && json.HasMember("references"));
    const rapidjson::Value& references = json["references"];
    // For each key of the references, the element of an item, by number (and type for words).
    const struct {
      const char* key;
      std::string tag, prefix;
    } kinds[] = {{"locations", "article", "l"},       {"objects", "article", "o"},
                 {"flags", "article", "f"},           {"messages", "article", "m"},
                 {"system_messages", "article", "s"}, {"processes", "article", "p"}};
    const auto element = [&](const std::string& tag, const std::string& id) {
      const std::string whole = Element(page, tag, id);
      // A process's list is the line before its first entry.
      return tag == "article" && id[0] == 'p' ? whole.substr(0, whole.find("<div class=\"entry\""))
                                              : whole;
    };
    std::size_t compared = 0;
    for (const auto& kind : kinds) {
      std::set<int> named;
      for (const rapidjson::Value& item : references[kind.key].GetArray()) {
        const int number = item["number"].GetInt();
        named.insert(number);
        const std::string listed = element(kind.tag, Id(kind.prefix, number));
        if (listed.empty()) continue;  // a number the game has nothing for: no section
        std::vector<Use5> expected = UsesInJson(database, item);
        // A flag lists the actions that set or change it, then the conditions that test it.
        if (kind.prefix == "f") {
          std::stable_partition(expected.begin(), expected.end(),
                                [](const Use5& use) { return std::get<4>(use) == "action"; });
        }
        EXPECT_EQ(Listed(listed), expected) << kind.prefix << number;
        ++compared;
      }
      for (int number = 0; number < 256; ++number) {
        if (named.contains(number)) continue;
        EXPECT_TRUE(Listed(element(kind.tag, Id(kind.prefix, number))).empty())
            << kind.prefix << number;
      }
    }
    for (const rapidjson::Value& item : references["words"].GetArray()) {
      const std::string id =
          Id(Id("w", item["type"].GetInt()).append("-"), item["number"].GetInt());
      const std::string row = Element(page, "tr", id);
      if (row.empty()) continue;
      EXPECT_EQ(Listed(row), UsesInJson(database, item)) << id;
      ++compared;
    }
    EXPECT_GT(compared, 5u);
  }
}

// Findings grouped: one line for each kind, its numbers as links with the reason as their
// title, a number found twice linked once.
TEST(HtmlTest, FindingsOneLineForEachKind) {
  kit::PawGame game;
  game.locations = {{"A", {{2, 1}, {3, 7}, {4, 8}}}, {"B", {}}, {"C", {}}, {"D", {}}};
  game.messages = {"x", "y"};
  const std::string overview = Element(HtmlOf(kit::Lay(game)), "section", "overview");
  EXPECT_NE(
      overview.find(
          "<ul class=\"findings\">\n"
          "<li>Unreachable locations (2): <a href=\"#l2\" title=\"no connection and no GOTO "
          "reaches it from location 0\">2</a>, <a href=\"#l3\" title=\"no connection and no "
          "GOTO reaches it from location 0\">3</a></li>\n"
          "<li>Unused messages (2): <a href=\"#m0\" title=\"no MESSAGE or MES prints it\">0</a>, "
          "<a href=\"#m1\" title=\"no MESSAGE or MES prints it\">1</a></li>\n"
          "<li>Locations with an exit to a missing location (1): <a href=\"#l0\" title=\"an exit "
          "leads to location 7, which the game does not have; an exit leads to location 8, which "
          "the game does not have\">0</a></li>\n</ul>\n</section>"),
      std::string::npos)
      << overview;
}

TEST(HtmlTest, FindingsAndParametersWithoutTarget) {
  const std::string page = HtmlOf(kit::Lay(ReferencesGame()));
  const std::string overview = Element(page, "section", "overview");
  EXPECT_NE(overview.find("<li>Objects at a missing location (1): <a href=\"#o1\" title=\"starts "
                          "at location 12, which the game does not have\">1</a></li>\n"),
            std::string::npos)
      << overview;
  EXPECT_EQ(overview.find("#l2\""), std::string::npos) << "a GOTO reaches location 2";
  // The annotation of a parameter of each kind: a text in quotes, a word, a flag's and a
  // process's number alone, a plain value as it is, a number the game has nothing for said so.
  const std::string entries = Element(page, "section", "processes");
  for (const std::string line : {
           "ZERO           <a href=\"#f5\">5</a>\n",
           "MESSAGE        <a href=\"#m0\">0 \u201CHello.\u201D</a>\n",
           "PROCESS        <a href=\"#p1\">1</a>\n",
           "NOUN2         <a href=\"#w2-50\">50 <span class=\"word\">LAMP</span></a>\n",
           "SYSMESS        <a href=\"#s0\">0 \u201CDark.\u201D</a>\n",
           "MESSAGE        9 <span class=\"none\">(no such message)</span>\n",
           "PROCESS        7 <span class=\"none\">(no such process)</span>\n",
           "PLACE          <a href=\"#o0\">0 \u201Ca lamp\u201D</a>   "
           "<a href=\"#l3\">3 \u201CVoid.\u201D</a>\n",
           "GOTO           <a href=\"#l2\">2 \u201CCellar.\u201D</a>\n",
       }) {
    EXPECT_NE(entries.find(line), std::string::npos) << line;
  }
}

// Where the map puts the box of a location: the corner of its rectangle.
std::pair<int, int> BoxOf(const std::string& page, int location) {
  const std::regex box("<a href=\"#l" + std::to_string(location) +
                       "\"><title>[^<]*</title><rect x=\"(\\d+)\" y=\"(\\d+)\"");
  std::smatch found;
  if (!std::regex_search(page, found, box)) return {-1, -1};
  return {std::stoi(found[1]), std::stoi(found[2])};
}

// North up and east to the right; a way without its way back an arrow, a way to a location the
// game does not have dashed to a box of its own, a move of AT and GOTO dotted with its words.
TEST(HtmlTest, MapFollowsTheLayout) {
  using enum kit::Op;
  kit::PawGame game;
  game.vocabulary = {{"NORTH", 2, kit::kNoun},
                     {"SOUTH", 3, kit::kNoun},
                     {"EAST", 4, kit::kNoun},
                     {"JUMP", 20, kit::kVerb}};
  game.locations = {{"Start.", {{2, 1}, {4, 2}}}, {"North.", {{3, 0}}}, {"East.", {{2, 9}}}};
  game.processes = {{{20, 255, {AT, 2, GOTO, 1}}}};
  const std::string page = HtmlOf(kit::Lay(game));
  const auto [x0, y0] = BoxOf(page, 0);
  const auto [x1, y1] = BoxOf(page, 1);
  const auto [x2, y2] = BoxOf(page, 2);
  ASSERT_GE(x0, 0);
  EXPECT_EQ(x1, x0);
  EXPECT_LT(y1, y0);
  EXPECT_GT(x2, x0);
  EXPECT_EQ(y2, y0);
  const std::string map = Element(page, "section", "map");
  EXPECT_NE(map.find(">NORTH</text>"), std::string::npos);
  EXPECT_NE(map.find(">SOUTH</text>"), std::string::npos);
  // Only the way from 0 east has no way back among the locations: one arrow, and one to 9.
  std::size_t arrows = 0;
  for (std::size_t at = map.find("class=\"way"); at != std::string::npos;
       at = map.find("class=\"way", at + 1)) {
    arrows += map.compare(map.find('"', at + 7), 26, "\" marker-end=\"url(#arrow)\"") == 0;
  }
  EXPECT_EQ(arrows, 2u);
  EXPECT_NE(map.find("class=\"way missing\" marker-end=\"url(#arrow)\""), std::string::npos);
  EXPECT_NE(map.find(">9: no such location</text>"), std::string::npos);
  EXPECT_NE(map.find("class=\"move\" marker-end=\"url(#arrow)\"/>\n<text"), std::string::npos);
  EXPECT_NE(map.find("class=\"move\">JUMP _</text>"), std::string::npos);
}

// The demo's tower: a figure for each level, named, from the highest; its up and down exits
// stubs that link to the boxes they lead to, never words on a line; the objects that start at a
// location in its box.
TEST(HtmlTest, MapDrawsEachLevelWithItsStubs) {
  const std::string map = Element(HtmlOf(kit::Lay(kit::DemoGame())), "section", "map");
  std::vector<std::string> names;
  const std::regex caption("<figcaption>([^<]*)</figcaption>");
  for (auto at = std::sregex_iterator(map.begin(), map.end(), caption);
       at != std::sregex_iterator(); ++at) {
    names.push_back((*at)[1]);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Level +2", "Level +1", "Level 0"}));
  EXPECT_EQ(map.find(">UP</text>"), std::string::npos);
  EXPECT_EQ(map.find(">DOWN</text>"), std::string::npos);
  EXPECT_NE(map.find("<a href=\"#map-l3\"><path d=\"M160,55 L160,43\" class=\"stub\"/>"
                     "<text x=\"160\" y=\"40\" class=\"stub\">\u25b2 3</text></a>"),
            std::string::npos);
  EXPECT_NE(map.find("class=\"stub\">\u25bc 1</text></a>"), std::string::npos);
  const std::regex lamp_room(
      "<g id=\"map-l5\"><a href=\"#l5\"><title>[^<]*</title><rect [^>]*/>"
      "<text [^>]*>5</text><text [^>]*>The lamp room\\. Far bel\u2026</text>"
      "<text [^>]* class=\"object\">a brass lamp</text></a></g>");
  EXPECT_TRUE(std::regex_search(map, lamp_room)) << map;
}

// A location a finding names is dashed, its title saying why; a box names four objects and how
// many more there are; a single level has no name; a way in, a loop and a way to another level
// are stubs, labelled with their words.
TEST(HtmlTest, MapMarksFindingsAndListsObjects) {
  kit::PawGame game;
  game.vocabulary = {{"NORTH", 2, kit::kNoun}, {"IN", 40, kit::kVerb}};
  game.locations = {{"Start.", {{40, 1}, {2, 0}}}, {"Inside.", {}}, {"Alone.", {{2, 9}}}};
  for (int k = 0; k < 6; ++k) game.objects.push_back({"a pebble", 255, 255, 1});
  const std::string map = Element(HtmlOf(kit::Lay(game)), "section", "map");
  EXPECT_EQ(map.find("<figcaption>"), std::string::npos);
  const std::string alone = map.substr(map.find("<g id=\"map-l2\">"));
  EXPECT_TRUE(alone.starts_with(
      "<g id=\"map-l2\"><a href=\"#l2\"><title>Alone.\n"
      "Finding: no connection and no GOTO reaches it from location 0.\n"
      "Finding: an exit leads to location 9, which the game does not have.</title><rect "))
      << alone;
  EXPECT_NE(alone.find("class=\"finding\" rx=\"4\"/>"), std::string::npos);
  EXPECT_EQ(map.find("class=\"finding\""), map.rfind("class=\"finding\""))
      << "only location 2 is named by a finding";
  const std::string inside = map.substr(map.find("<g id=\"map-l1\">"));
  std::size_t names = 0;
  for (std::size_t at = inside.find(">a pebble<"); at < inside.find("</g>");
       at = inside.find(">a pebble<", at + 1)) {
    ++names;
  }
  EXPECT_EQ(names, 4u);
  EXPECT_NE(inside.find("class=\"object\">and 2 more</text></a></g>"), std::string::npos);
  EXPECT_NE(map.find("<a href=\"#map-l1\"><path "), std::string::npos);
  EXPECT_NE(map.find("class=\"stub before\">IN \u2192 1</text></a>"), std::string::npos);
  EXPECT_NE(map.find("class=\"stub before\">NORTH \u2192 0</text></a>"), std::string::npos);
}

class HtmlToolTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const Spectrum& image) {
    const std::string path = dir_ / (name + ".html");
    kit::WriteFile(path, HtmlOf(image, name + ".sna"));
    return path;
  }

  kit::TempDir dir_;
};

// tidy reads each page with no error, and with no warning but one: tidy does not know the
// href of an SVG <a> (SVG 2, which browsers follow), the map's link of each location.
bool OnlyTheSvgLinkWarning(const std::string& log) {
  static const std::regex kSvgLink(
      R"re(line \d+ column \d+ - Warning: <a> proprietary attribute "href")re");
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    if (!std::regex_match(line, kSvgLink)) return false;
  }
  return true;
}

TEST_F(HtmlToolTest, TidyFindsNoFault) {
  ZARNEL_NEEDS(OnPath("tidy"), "HTML Tidy (apt-get install tidy)");
  std::vector<std::pair<std::string, Spectrum>> images = DamagedImages();
  images.emplace_back("demo", kit::Lay(kit::DemoGame()));
  images.emplace_back("odd", kit::Lay(OddGame()));
  images.emplace_back("markup", kit::Lay(MarkupGame()));
  for (const auto& [name, image] : images) {
    SCOPED_TRACE(name);
    const std::string page = Write(name, image);
    const std::string log = dir_ / (name + ".tidy");
    EXPECT_LE(Shell("tidy -q -e '" + page + "'", log), 1);  // 1: warnings only
    EXPECT_TRUE(OnlyTheSvgLinkWarning(kit::ReadFile(log))) << kit::ReadFile(log);
  }
}

TEST_F(HtmlToolTest, ChromiumShowsTheSections) {
  ZARNEL_NEEDS(OnPath("chromium"), "Chromium (apt-get install chromium)");
  const std::string page = Write("demo", kit::Lay(kit::DemoGame()));
  const std::string dom = dir_ / "dom.html";
  ASSERT_EQ(Shell(Chromium(dir_ / "profile-dom") + " --dump-dom 'file://" + page + "' >'" + dom +
                      "' 2>/dev/null; test -s '" + dom + "'",
                  dir_ / "dom.log"),
            0);
  const std::string shown = kit::ReadFile(dom);
  for (const std::string id :
       {"overview", "map", "locations", "objects", "messages", "system-messages", "flags",
        "processes", "vocabulary", "tokens", "l5", "o3", "m4", "s7", "p2", "p0e11"}) {
    EXPECT_NE(shown.find(" id=\"" + id + "\""), std::string::npos) << id;
  }
  EXPECT_EQ(shown.find(" hidden="), std::string::npos);
  // The filter box hides what does not hold its text; a filter in the address is typed in.
  const std::string filtered = dir_ / "filtered.html";
  ASSERT_EQ(Shell(Chromium(dir_ / "profile-filter") + " --dump-dom 'file://" + page +
                      "?filter=LAMP' >'" + filtered + "' 2>/dev/null; test -s '" + filtered + "'",
                  dir_ / "filter.log"),
            0);
  const std::string lamp = kit::ReadFile(filtered);
  for (const std::string shows : {"l5", "o0", "o5", "m2", "p0e3"}) {
    EXPECT_EQ(lamp.find(" id=\"" + shows + "\" hidden=\"\""), std::string::npos) << shows;
  }
  for (const std::string hidden : {"l0", "o1", "m0", "s0", "p0e0"}) {
    EXPECT_NE(lamp.find(" id=\"" + hidden + "\" hidden=\"\""), std::string::npos) << hidden;
  }
  const std::string shot = dir_ / "page.png";
  EXPECT_EQ(Shell(Chromium(dir_ / "profile-shot") + " --window-size=1280,900 --screenshot='" +
                      shot + "' 'file://" + page + "'",
                  dir_ / "shot.log"),
            0);
  EXPECT_TRUE(kit::ReadFile(shot).starts_with("\x89PNG\r\n\x1a\n"));
  // Printed with the print stylesheet: a book of many pages.
  const std::string book = dir_ / "page.pdf";
  EXPECT_EQ(Shell(Chromium(dir_ / "profile-print") + " --no-pdf-header-footer --print-to-pdf='" +
                      book + "' 'file://" + page + "'",
                  dir_ / "print.log"),
            0);
  const std::string pdf = kit::ReadFile(book);
  EXPECT_TRUE(pdf.starts_with("%PDF-"));
  std::size_t pages = 0;
  for (std::size_t at = pdf.find("/Type /Page\n"); at != std::string::npos;
       at = pdf.find("/Type /Page\n", at + 1)) {
    ++pages;
  }
  EXPECT_GE(pages, 8u) << "each part starts on a page of its own";
}

// Printed, the page is a book: the overview on the title's page, each part after it on a page
// of its own, and the maximal game in fewer pages than the 313 it took before the print
// stylesheet kept items whole in two columns.
TEST_F(HtmlToolTest, PrintedBookPages) {
  ZARNEL_NEEDS(OnPath("chromium"), "Chromium (apt-get install chromium)");
  ZARNEL_NEEDS(OnPath("pdfinfo"), "pdfinfo (apt-get install poppler-utils)");
  const struct {
    std::string name;
    Spectrum image;
    int fewest, most;
  } books[] = {{"demo", kit::Lay(kit::DemoGame()), 10, 14},
               {"maximal", kit::Lay(bench::MaximalGame()), 100, 312}};
  for (const auto& book : books) {
    SCOPED_TRACE(book.name);
    const std::string page = Write(book.name, book.image);
    const std::string pdf = dir_ / (book.name + ".pdf");
    ASSERT_EQ(Shell(Chromium(dir_ / ("profile-" + book.name)) + " --no-pdf-header-footer " +
                        "--print-to-pdf='" + pdf + "' 'file://" + page + "'",
                    dir_ / (book.name + ".print")),
              0);
    const std::string info = dir_ / (book.name + ".info");
    ASSERT_EQ(Shell("pdfinfo '" + pdf + "'", info), 0);
    std::smatch pages;
    const std::string text = kit::ReadFile(info);
    ASSERT_TRUE(std::regex_search(text, pages, std::regex(R"(Pages:\s+(\d+))"))) << text;
    EXPECT_GE(std::stoi(pages[1]), book.fewest);
    EXPECT_LE(std::stoi(pages[1]), book.most);
    // The first page holds the overview, not the title alone.
    const std::string first = dir_ / (book.name + ".first");
    ASSERT_EQ(Shell("pdftotext -f 1 -l 1 '" + pdf + "' -", first), 0);
    EXPECT_NE(kit::ReadFile(first).find("System messages"), std::string::npos)
        << kit::ReadFile(first);
  }
}

}  // namespace
}  // namespace zarnel::exporter::test
