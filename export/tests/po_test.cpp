// zarnel-export --format=po: the PO file of the game with every character that needs care,
// byte for byte; GNU gettext's msgfmt and msgmerge, and polib, on the files it writes; the
// translation's shape and its msgstr.
#include "export/po/po.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "bench/bench_games.h"
#include "database/database.h"
#include "database/text_forms.h"
#include "export/tests/support.h"
#include "output/memory_out.h"
#include "tests/demo/demo_game.h"
#include "tests/kit/noise.h"
#include "tests/kit/paw_game.h"
#include "tests/kit/snapshot_files.h"

namespace zarnel::exporter::test {
namespace {

std::string PoOf(const Spectrum& image, const std::optional<Spectrum>& translation = std::nullopt,
                 std::string_view name = "game.sna") {
  const Database database(image);
  std::optional<Database> other;
  if (translation.has_value()) other.emplace(*translation);
  MemoryOut out;
  EXPECT_TRUE(WritePo({database, name, other ? &*other : nullptr}, out));
  return out.Contents();
}

// The reading form of a kit text as a PO holds it: each value as the Spectrum shows it, a line
// break as a new line, a value with no character as {value}.
std::string ReadingForm(const std::string& text, const std::vector<std::string>& tokens) {
  std::string form;
  for (const char c : Expanded(text, tokens)) {
    const ReadingPiece piece = ReadingOf(static_cast<unsigned char>(c));
    if (piece.kind == Reading::kLineBreak) {
      form += "\n";
    } else if (piece.kind == Reading::kCharacter) {
      form += piece.text;
    } else {
      form += Braced(static_cast<unsigned char>(c));
    }
  }
  return form;
}

// The text with each <U+XXXX> of it as that character in UTF-8 (the middle dot is written as it
// is).
std::string WithCharacters(std::string text) {
  const std::pair<std::string_view, std::string_view> characters[] = {
      {"<U+2191>", "\u2191"}, {"<U+00A9>", "\u00a9"}, {"<U+00A0>", "\u00a0"}};
  for (const auto& [name, character] : characters) {
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at)) {
      text.replace(at, name.size(), character);
    }
  }
  return text;
}

bool GettextAvailable(const kit::TempDir& dir) {
  return Shell("msgfmt --version && msgmerge --version", dir / "probe.log") == 0;
}

bool PolibAvailable(const kit::TempDir& dir) {
  return Shell("/usr/bin/python3 -c 'import polib'", dir / "probe.log") == 0;
}

// Every kind of text and comment, and every character that needs care: PO's escapes, a text of
// several lines split after each, codes and user-defined graphics as {value}, the reading form in
// UTF-8, the uses and the exits in the listing's words.
TEST(PoTest, OddGameByteForByte) {
  const std::string expected = R"(# The texts of the PAW game in game.sna, for translation.
# Written by zarnel-export 0.2 Beta.
msgid ""
msgstr ""
"Project-Id-Version: game.sna\n"
"Report-Msgid-Bugs-To: \n"
"PO-Revision-Date: YEAR-MO-DA HO:MI+ZONE\n"
"Last-Translator: FULL NAME <EMAIL@ADDRESS>\n"
"Language-Team: LANGUAGE <LL@li.org>\n"
"Language: \n"
"MIME-Version: 1.0\n"
"Content-Type: text/plain; charset=UTF-8\n"
"Content-Transfer-Encoding: 8bit\n"
"X-Generator: zarnel-export 0.2 Beta\n"
"X-Zarnel-Snapshot: game.sna\n"
"X-Zarnel-Fingerprint: fc5ba10d95c1c0967c84832158c2af440295284a\n"

msgctxt "message 0"
msgid ""
"Bell\n"
" quote\" caret<U+2191> back\\ del<U+00A9> hi<U+00A0>{163} cr\n"
msgstr ""

#. P0 E0 Q"\{127}{1} LAMP · MESSAGE
msgctxt "message 1"
msgid "the catx{1}y"
msgstr ""

msgctxt "message 2"
msgid ""
msgstr ""

msgctxt "system message 0"
msgid "Dark."
msgstr ""

#. P0 E0 Q"\{127}{1} LAMP · AT
#. exits: NORTH 1, Q"\{127}{1} 2, 99 7
msgctxt "location 0"
msgid "A hall."
msgstr ""

#. P0 E1 NORTH _ · GOTO
#. exits: none
msgctxt "location 1"
msgid "A yard."
msgstr ""

#. exits: NORTH 0
msgctxt "location 2"
msgid "A pit."
msgstr ""

msgctxt "object 0"
msgid "a lamp"
msgstr ""

msgctxt "object 1"
msgid "a hat"
msgstr ""

msgctxt "object 2"
msgid "a box"
msgstr ""

#. P1 E0 * * · SWAP
msgctxt "object 3"
msgid "a rag"
msgstr ""

#. P1 E0 * * · SWAP
msgctxt "object 4"
msgid "a cup"
msgstr ""

msgctxt "word 2 noun"
msgid "NORTH"
msgstr ""

msgctxt "word 20 verb"
msgid "Q\"\\<U+00A9>{1}"
msgstr ""

msgctxt "word 30 verb"
msgid "<U+00A0>{164}{255}Z"
msgstr ""

msgctxt "word 50 noun"
msgid "LAMP"
msgstr ""

msgctxt "word 3 adjective"
msgid "RED"
msgstr ""

msgctxt "word 25 noun"
msgid "TWFIV"
msgstr ""

msgctxt "word 9 reserved"
msgid "WEIRD"
msgstr ""
)";
  EXPECT_EQ(PoOf(kit::Lay(OddGame())), WithCharacters(expected));
}

// The fingerprint in the header is the one the archive knows the game by, whatever the
// container.
TEST(PoTest, FingerprintIsTheArchives) {
  kit::TempDir dir;
  const Spectrum image = kit::Lay(kit::DemoGame());
  kit::WriteFile(dir / "demo.sna", kit::Sna(image));
  const Ran record = RunInProcess({"-f", "jsonl", dir / "demo.sna"});
  const std::size_t at = record.out.find("\"fingerprint\":\"");
  ASSERT_NE(at, std::string::npos) << record.out;
  const std::string fingerprint = record.out.substr(at + 15, 40);
  EXPECT_NE(PoOf(image).find("\"X-Zarnel-Fingerprint: " + fingerprint + "\\n\""),
            std::string::npos);
}

// A translation fills each msgstr from its text of the same number, leaves it empty where the
// text is the same, pairs words by number and type; one of another shape is refused, naming the
// first count that differs.
TEST(PoTest, TranslationFillsMsgstrOfTheSameNumber) {
  kit::PawGame spanish = kit::DemoGame();
  spanish.messages[0] = "La puerta est\x7f cerrada.";
  spanish.vocabulary[0].text = "NORTE";
  const std::string po = PoOf(kit::Lay(kit::DemoGame()), kit::Lay(spanish));
  EXPECT_NE(po.find("msgctxt \"message 0\"\nmsgid \"The door is locked.\"\n"
                    "msgstr \"La puerta est\u00a9 cerrada.\"\n"),
            std::string::npos);
  EXPECT_NE(po.find("msgctxt \"message 1\"\nmsgid \"With a click the rusty key turns and the "
                    "door swings open.\"\nmsgstr \"\"\n"),
            std::string::npos);
  EXPECT_NE(po.find("msgctxt \"word 2 noun\"\nmsgid \"NORTH\"\nmsgstr \"NORTE\"\n"
                    "\nmsgctxt \"word 2 noun\"\nmsgid \"N\"\nmsgstr \"\"\n"),
            std::string::npos);

  kit::TempDir dir;
  kit::PawGame longer = kit::DemoGame();
  longer.locations.push_back({"A boat.", {}});
  kit::WriteFile(dir / "game.sna", kit::Sna(kit::Lay(kit::DemoGame())));
  kit::WriteFile(dir / "longer.sna", kit::Sna(kit::Lay(longer)));
  kit::WriteFile(dir / "spanish.sna", kit::Sna(kit::Lay(spanish)));
  const Ran refused = RunInProcess(
      {"-f", "po", "--translation", dir / "longer.sna", dir / "game.sna", "-o", dir / "out.po"});
  EXPECT_EQ(refused.status, 65);
  EXPECT_EQ(refused.err, "zarnel-export: " + dir / "longer.sna" + ": not a translation of " +
                             dir / "game.sna" + ": 7 locations, not 6\n");
  EXPECT_FALSE(kit::FileExists(dir / "out.po"));
  const Ran filled = RunInProcess(
      {"-f", "po", "--translation=" + dir / "spanish.sna", dir / "game.sna", "-o", dir / "out.po"});
  EXPECT_EQ(filled.status, 0) << filled.err;
  EXPECT_EQ(kit::ReadFile(dir / "out.po"),
            PoOf(kit::Lay(kit::DemoGame()), kit::Lay(spanish), dir / "game.sna"));
  EXPECT_EQ(RunInProcess({"--translation", dir / "spanish.sna", dir / "game.sna"}).status, 64);
}

// msgfmt -c takes every file written: of the demo, of the benchmarks' games, of the odd game, of
// damaged images and of mutations of the demo.
TEST(PoGettextTest, MsgfmtChecksEveryFile) {
  kit::TempDir dir;
  ZARNEL_NEEDS(GettextAvailable(dir), "gettext (apt-get install gettext)");
  std::vector<std::pair<std::string, Spectrum>> images = DamagedImages();
  images.emplace_back("demo", kit::Lay(kit::DemoGame()));
  images.emplace_back("odd", kit::Lay(OddGame()));
  images.emplace_back("maximal", kit::Lay(bench::MaximalGame()));
  images.emplace_back("worst-case", bench::WorstCaseImage());
  images.emplace_back("worst-texts", bench::WorstTextsImage());
  // The demo with bytes of its database changed at random.
  kit::Noise noise(25);
  for (int mutant = 0; mutant < 4; ++mutant) {
    Spectrum image = kit::Lay(kit::DemoGame());
    for (int change = 0; change < 40; ++change) {
      const int at = 0x9500 + (noise.Next() << 4) + (noise.Next() & 15);
      kit::Poke(image, at, noise.Next());
    }
    images.emplace_back("mutant-" + std::to_string(mutant), image);
  }
  for (const auto& [name, image] : images) {
    kit::WriteFile(dir / (name + ".po"), PoOf(image));
    EXPECT_EQ(Shell("msgfmt -c --statistics -o /dev/null '" + dir / (name + ".po") + "'",
                    dir / "msgfmt.log"),
              0)
        << name << ": " << kit::ReadFile(dir / "msgfmt.log");
  }
}

// A PO of one release, translated, merged with the template of the next (one message changed,
// one added): every translation of an unchanged text is kept, the changed one is fuzzy, the new
// one untranslated.
TEST(PoGettextTest, MsgmergeKeepsTranslationsOfUnchangedTexts) {
  kit::TempDir dir;
  ZARNEL_NEEDS(GettextAvailable(dir), "gettext (apt-get install gettext)");
  ZARNEL_NEEDS(PolibAvailable(dir), "python3-polib (apt-get install python3-polib)");
  kit::PawGame translated = kit::DemoGame();
  for (std::string& message : translated.messages) message = "ES " + message;
  kit::PawGame next = kit::DemoGame();
  next.messages[2] = "The lamp flares into life, throwing its light across the sea.";
  next.messages.push_back("The keeper waves.");
  kit::WriteFile(dir / "old.po", PoOf(kit::Lay(kit::DemoGame()), kit::Lay(translated)));
  kit::WriteFile(dir / "new.pot", PoOf(kit::Lay(next)));
  ASSERT_EQ(Shell("msgmerge -q -o '" + dir / "merged.po" + "' '" + dir / "old.po" + "' '" +
                      dir / "new.pot" + "'",
                  dir / "msgmerge.log"),
            0)
      << kit::ReadFile(dir / "msgmerge.log");
  // Each message's context, then whether it is fuzzy and its msgstr.
  const std::string script =
      "import polib, sys\n"
      "with open(sys.argv[2], 'w', encoding='utf-8') as out:\n"
      "    for e in polib.pofile(sys.argv[1]):\n"
      "        if e.msgctxt.startswith('message '):\n"
      "            print(e.msgctxt, 'fuzzy' if e.fuzzy else 'kept', e.msgstr, sep='|', file=out)\n";
  kit::WriteFile(dir / "messages.py", script);
  ASSERT_EQ(Shell("/usr/bin/python3 '" + dir / "messages.py" + "' '" + dir / "merged.po" + "' '" +
                      dir / "messages.txt" + "'",
                  dir / "polib.log"),
            0)
      << kit::ReadFile(dir / "polib.log");
  const kit::PawGame demo = kit::DemoGame();
  std::string expected;
  for (std::size_t k = 0; k < demo.messages.size(); ++k) {
    const std::string text = ReadingForm(translated.messages[k], demo.tokens);
    expected += "message " + std::to_string(k) + (k == 2 ? "|fuzzy|" : "|kept|") + text + "\n";
  }
  expected += "message 5|kept|\n";
  EXPECT_EQ(kit::ReadFile(dir / "messages.txt"), expected);
}

// polib reads every entry back: each msgid is the text's reading form, each context names it.
TEST(PoGettextTest, PolibReadsTheReadingForms) {
  kit::TempDir dir;
  ZARNEL_NEEDS(PolibAvailable(dir), "python3-polib (apt-get install python3-polib)");
  const kit::PawGame game = OddGame();
  kit::WriteFile(dir / "odd.po", PoOf(kit::Lay(game)));
  const std::string script =
      "import polib, sys\n"
      "with open(sys.argv[2], 'w', encoding='utf-8') as out:\n"
      "    for e in polib.pofile(sys.argv[1]):\n"
      "        out.write(e.msgctxt + '=' + e.msgid + '|')\n";
  kit::WriteFile(dir / "read.py", script);
  ASSERT_EQ(Shell("/usr/bin/python3 '" + dir / "read.py" + "' '" + dir / "odd.po" + "' '" +
                      dir / "read.txt" + "'",
                  dir / "polib.log"),
            0)
      << kit::ReadFile(dir / "polib.log");
  std::string expected;
  const auto add = [&](const std::string& context, const std::string& text) {
    expected += context + "=" + ReadingForm(text, game.tokens) + "|";
  };
  // A word's characters are no token codes.
  const auto add_word = [&](const std::string& context, const std::string& characters) {
    expected += context + "=";
    for (const char c : characters) expected += PlainReadingOf(static_cast<unsigned char>(c));
    expected += "|";
  };
  for (std::size_t k = 0; k < game.messages.size(); ++k) {
    add("message " + std::to_string(k), game.messages[k]);
  }
  add("system message 0", game.system_messages[0]);
  for (std::size_t k = 0; k < game.locations.size(); ++k) {
    add("location " + std::to_string(k), game.locations[k].text);
  }
  for (std::size_t k = 0; k < game.objects.size(); ++k) {
    add("object " + std::to_string(k), game.objects[k].name);
  }
  for (const kit::Word& word : game.vocabulary) {
    std::string characters = word.text;
    while (!characters.empty() && characters.back() == ' ') characters.pop_back();
    add_word("word " + std::to_string(word.number) + " " + std::string(PlainTypeName(word.type)),
             characters);
  }
  EXPECT_EQ(kit::ReadFile(dir / "read.txt"), expected);
}

}  // namespace
}  // namespace zarnel::exporter::test
