/*
 * Checks, blank for blank, the listing that WriteProcessTables makes of a game's response and
 * process tables, and separately the condact records, Justify and Inttostr. A test describes a
 * game in a kit::PawGame, kit::Lay turns it into a Spectrum image, and ProcessTables runs the
 * writer over that image and hands back the text. ResponseTable and Entries narrow this step by
 * step, to a game with one table and then to its entries without the frame. The tests of damaged
 * databases lay a sound game first and only then overwrite addresses and bytes in the image, so
 * the game is always laid before anything is poked.
 */
#include "listing/processes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "database/condacts.h"
#include "output/short_text.h"
#include "tests/kit/case_name.h"
#include "tests/kit/paw_game.h"
#include "tests/kit/section.h"

namespace zarnel {
namespace {

using kit::PrintTo;

// Condact opcodes used below.
constexpr std::uint8_t kPresent = 4;
constexpr std::uint8_t kNotzero = 12;
constexpr std::uint8_t kEq = 13;
constexpr std::uint8_t kDesc = 19;
constexpr std::uint8_t kDone = 22;
constexpr std::uint8_t kMessage = 38;
constexpr std::uint8_t kPlus = 49;

// The word here is the address of a table of two-byte process addresses. Process n has its address
// at 2 * n in that table, so Dpeek(Dpeek(kOffproAddress)) is the first entry of process 0.
constexpr std::int32_t kOffproAddress = 0xFFD9;

// Includes the empty line after the dashes, so a table's title can be appended to it directly.
const char kSeparator[] =
    "--------------------------------------------------------------------------\n"
    "\n";

// The progress text is compared here, so every test that lists through this helper checks it as
// well. A mismatch is recorded without stopping, and the listing is still returned for the
// caller's own comparison.
std::string ProcessTables(const Spectrum& image) {
  const kit::Written written = kit::WriteSection(image, WriteProcessTables);
  EXPECT_EQ(written.progress, "Extracting Process/Response tables\n");
  return written.listing;
}

// The listing of a response table that holds the given entries and nothing else.
std::string ResponseTable(const std::vector<kit::Word>& vocabulary, const kit::Process& entries) {
  kit::PawGame game;
  game.vocabulary = vocabulary;
  game.processes = {entries};
  return ProcessTables(kit::Lay(game));
}

// The entries of a response table, without the frame around them.
std::string Entries(const std::vector<kit::Word>& vocabulary, const kit::Process& entries) {
  // The title and its underline belong to process 0, the only process ResponseTable lays, so one
  // fixed head serves every caller.
  const std::string frame_head = std::string(kSeparator) + "RESPONSE TABLE\n--------------\n";
  std::string listed = ResponseTable(vocabulary, entries);
  EXPECT_EQ(listed.substr(0, frame_head.size()), frame_head);
  EXPECT_EQ(listed.back(), '\n');
  // The final newline closes the table, not its last entry, and is cut off with the head. A table
  // without entries would thus give an empty string, and one with a single DONE entry keeps the
  // two newlines that end that entry.
  return listed.substr(frame_head.size(), listed.size() - frame_head.size() - 1);
}

// The trailing blank fills each text to five characters, the width of a word in the listing. Words
// given without it, such as "OPEN" in the column cases below, are listed the same way.
const std::vector<kit::Word> kOpenDoorLook = {
    {"OPEN ", 20, kit::kVerb}, {"LOOK ", 21, kit::kVerb}, {"DOOR ", 30, kit::kNoun}};

TEST(ProcessTables, ListEntriesWithTheirCondactsByName) {
  kit::PawGame game;
  game.vocabulary = kOpenDoorLook;
  // An entry is verb, noun and the raw bytes of its condacts, opcodes and parameters mixed: kPlus,
  // 30, 5 is one condact with two parameters. In the listing a name fills 12 columns and each
  // parameter four more, a blank and the number right-aligned in three. Later condacts are
  // indented by 17 blanks to stand under the first.
  game.processes = {{{20, 30, {kPresent, 4, kNotzero, 11, kMessage, 12, kPlus, 30, 5, kDone}},
                     {21, 255, {kDesc}}},
                    {}};
  EXPECT_EQ(ProcessTables(kit::Lay(game)),
            "--------------------------------------------------------------------------\n"
            "\n"
            "RESPONSE TABLE\n"
            "--------------\n"
            "OPEN  DOOR       PRESENT        4\n"
            "                 NOTZERO       11\n"
            "                 MESSAGE       12\n"
            "                 PLUS          30   5\n"
            "                 DONE        \n"
            "\n"
            "LOOK  _          DESC        \n"
            "\n"
            "\n"
            "--------------------------------------------------------------------------\n"
            "\n"
            "PROCESS   1\n"
            "-----------\n"
            "\n");
}

// The progress line goes to a separate text that ProcessTables has already compared, so the empty
// string here means that not even a separator reaches the listing.
TEST(ProcessTables, NoProcessesGiveOnlyTheProgressLine) {
  EXPECT_EQ(ProcessTables(kit::Lay(kit::PawGame{})), "");
}

TEST(ProcessTables, OneProcessIsTheResponseTableAlone) {
  kit::PawGame game;
  game.vocabulary = kOpenDoorLook;
  game.processes = {{{21, 30, {kDone}}}, {{21, 30, {kDesc}}}};
  // Sets the count apart from the two processes laid in the image. The listing must follow the
  // count: the second process, with its DESC entry, is there but must not appear.
  game.numpro = 1;
  EXPECT_EQ(ProcessTables(kit::Lay(game)),
            "--------------------------------------------------------------------------\n"
            "\n"
            "RESPONSE TABLE\n"
            "--------------\n"
            "LOOK  DOOR       DONE        \n"
            "\n"
            "\n");
}

// Here a response table exists but has no entries, unlike the game without processes above, so its
// frame is still written.
TEST(ProcessTables, AnEmptyTableIsItsFrameAndOneEmptyLine) {
  EXPECT_EQ(ResponseTable({}, {}),
            "--------------------------------------------------------------------------\n"
            "\n"
            "RESPONSE TABLE\n"
            "--------------\n"
            "\n");
}

TEST(ProcessTables, ProcessNumbersAreRightAlignedInThree) {
  kit::PawGame game;
  // Process 0 is the response table, so 101 processes are needed to reach number 100 and have a
  // number of each width from one to three digits.
  game.processes.resize(101);
  const std::string listed = ProcessTables(kit::Lay(game));
  for (const char* table : {"PROCESS   7\n", "PROCESS  10\n", "PROCESS 100\n"}) {
    // Searching for the whole frame, separator included, also shows that the underline keeps its
    // 11 dashes whatever the number: "PROCESS", a blank and three columns.
    const std::string framed = std::string(kSeparator) + table + "-----------\n\n";
    EXPECT_NE(listed.find(framed), std::string::npos) << table;
  }
  // Pins the end of the listing, so no table may follow process 100.
  EXPECT_TRUE(listed.ends_with("\n\nPROCESS 100\n-----------\n\n"));
}

// One entry's verb and noun numbers, the vocabulary they are looked up in, and the line expected
// for them. The vocabulary's order matters in the case where a noun and a verb share number 19.
struct ColumnCase {
  const char* name;
  std::vector<kit::Word> vocabulary;
  int verb;
  int noun;
  const char* line;  // the entry's line, with DONE as its only condact
};

class WordColumns : public testing::TestWithParam<ColumnCase> {};

TEST_P(WordColumns, ShowWordsMarksOrNumbers) {
  const ColumnCase& c = GetParam();
  // The first newline ends the entry's line and the second is the empty line after an entry that
  // has condacts. The table's own last newline has already been removed by Entries.
  EXPECT_EQ(Entries(c.vocabulary, {{c.verb, c.noun, {kDone}}}), std::string(c.line) + "\n\n");
}

// Gives the verb cases a noun that has a word, so that only the verb column varies in them.
const kit::Word kDoor = {"DOOR ", 30, kit::kNoun};

// The cases fix these rules. Numbers 1 and 255 show the marks * and _; if the number also has a
// word of the column's own type, the word comes first and the rest of the line moves five columns
// right. A verb from 2 to 19 without a verb word may take a noun's, but a verb word wins even when
// the noun stands earlier in the vocabulary; 19 and 20 test that limit from both sides. A noun
// number never takes a verb's word. A number without a word is printed unpadded, so "7 DOOR"
// starts its noun at column 2 instead of 6.
INSTANTIATE_TEST_SUITE_P(
    ProcessTables, WordColumns,
    testing::Values(
        ColumnCase{"verb 1 alone", {kDoor}, 1, 30, "*     DOOR       DONE        "},
        ColumnCase{"verb 255 alone", {kDoor}, 255, 30, "_     DOOR       DONE        "},
        ColumnCase{"verb 1 with its word",
                   {{"GO", 1, kit::kVerb}, kDoor},
                   1,
                   30,
                   "GO   *     DOOR       DONE        "},
        ColumnCase{"verb 255 with its word",
                   {{"ANY", 255, kit::kVerb}, kDoor},
                   255,
                   30,
                   "ANY  _     DOOR       DONE        "},
        ColumnCase{"verb 1, a noun 1 but no verb 1: the mark, no lookup",
                   {{"LAMP", 1, kit::kNoun}, kDoor},
                   1,
                   30,
                   "*     DOOR       DONE        "},
        ColumnCase{
            "noun 1 alone", {{"OPEN", 20, kit::kVerb}}, 20, 1, "OPEN  *          DONE        "},
        ColumnCase{
            "noun 255 alone", {{"OPEN", 20, kit::kVerb}}, 20, 255, "OPEN  _          DONE        "},
        ColumnCase{"noun 1 with its word",
                   {{"OPEN", 20, kit::kVerb}, {"LAMP", 1, kit::kNoun}},
                   20,
                   1,
                   "OPEN  LAMP *          DONE        "},
        ColumnCase{"noun 255 with its word",
                   {{"OPEN", 20, kit::kVerb}, {"ALL", 255, kit::kNoun}},
                   20,
                   255,
                   "OPEN  ALL  _          DONE        "},
        ColumnCase{"verb 2 is a noun",
                   {{"NORTH", 2, kit::kNoun}},
                   2,
                   255,
                   "NORTH _          DONE        "},
        ColumnCase{"verb 19 is a noun",
                   {{"LAMP", 19, kit::kNoun}},
                   19,
                   255,
                   "LAMP  _          DONE        "},
        ColumnCase{"verb 19 is a verb before a noun",
                   {{"LAMP", 19, kit::kNoun}, {"LIGHT", 19, kit::kVerb}},
                   19,
                   255,
                   "LIGHT _          DONE        "},
        ColumnCase{"verb 7, no word: the line shifts", {kDoor}, 7, 30, "7 DOOR       DONE        "},
        ColumnCase{"verb 7 only as an adjective",
                   {{"RED", 7, kit::kAdjective}, kDoor},
                   7,
                   30,
                   "7 DOOR       DONE        "},
        ColumnCase{"verb 20 is not looked up as a noun",
                   {{"LAMP", 20, kit::kNoun}, kDoor},
                   20,
                   30,
                   "20 DOOR       DONE        "},
        ColumnCase{"verb 254 is not looked up as a noun",
                   {{"LAMP", 254, kit::kNoun}, kDoor},
                   254,
                   30,
                   "254 DOOR       DONE        "},
        ColumnCase{"noun 3 is never a verb",
                   {{"OPEN", 20, kit::kVerb}, {"TAKE", 3, kit::kVerb}},
                   20,
                   3,
                   "OPEN  3      DONE        "},
        ColumnCase{"noun 0 alone", {{"OPEN", 20, kit::kVerb}}, 20, 0, "OPEN  0      DONE        "},
        ColumnCase{"noun 0 with its word",
                   {{"OPEN", 20, kit::kVerb}, {"ZERO", 0, kit::kNoun}},
                   20,
                   0,
                   "OPEN  ZERO       DONE        "}),
    kit::ByName);

// The empty line after an entry depends on its having condacts: the two entries with empty lists
// are followed at once by the next entry or the end, while the DESC entry between them gets its
// empty line.
TEST(ProcessTables, AnEmptyCondactListEndsTheEntrysOnlyLine) {
  EXPECT_EQ(Entries(kOpenDoorLook, {{20, 30, {}}, {21, 30, {kDesc}}, {20, 255, {}}}),
            "OPEN  DOOR       \n"
            "LOOK  DOOR       DESC        \n"
            "\n"
            "OPEN  _          \n");
}

// The bare numbers 54, 16, 17, 68, 69 and 70 are opcodes, each followed by the parameter 30. That
// is DOOR's number in this vocabulary, yet NOUN2 must still print 30. The 255 after PLUS 0 is read
// as a parameter, although the same byte in an opcode's place ends the list.
TEST(ProcessTables, ParametersAreNumbersInThreeWhateverTheCondact) {
  // MESSAGE, SYSMESS, ADJECT1, ADVERB, PREP, NOUN2, ADJECT2: numbers, never texts or words.
  EXPECT_EQ(Entries(kOpenDoorLook,
                    {{20, 30, {kPlus, 0, 255, 54, 30, 16, 30, 17, 30, 68, 30, 69, 30, 70, 30}}}),
            "OPEN  DOOR       PLUS           0 255\n"
            "                 SYSMESS       30\n"
            "                 ADJECT1       30\n"
            "                 ADVERB        30\n"
            "                 PREP          30\n"
            "                 NOUN2         30\n"
            "                 ADJECT2       30\n"
            "\n");
}

TEST(ProcessTables, AnOpcodeWithoutARecordIsAnEmptyLineOfOneByte) {
  // Records exist for opcodes 0 to 107, so 108 is the first without one and 254 the last before
  // the end mark. The 200 is no opcode but PRESENT's parameter. The line of an unknown opcode
  // still carries the 17 blanks of the indent.
  EXPECT_EQ(Entries(kOpenDoorLook, {{20, 30, {108, kPresent, 200, 254, 150, kDone}}}),
            "OPEN  DOOR       \n"
            "                 PRESENT      200\n"
            "                 \n"
            "                 \n"
            "                 DONE        \n"
            "\n");
  // If 150 took a parameter, it would swallow the PRESENT after it and 3 would be read as an
  // opcode. Listing PRESENT 3 shows that reading resumes at the very next byte.
  EXPECT_EQ(Entries(kOpenDoorLook, {{20, 30, {kPresent, 2, 150, kPresent, 3}}}),
            "OPEN  DOOR       PRESENT        2\n"
            "                 \n"
            "                 PRESENT        3\n"
            "\n");
}

TEST(ProcessTables, CondactsTableAsTheGameSystemNumbersThem) {
  struct Record {
    const char* name;
    int parameters;
  };
  // Four opcodes to a row: n, n + 27, n + 54, n + 81.
  const Record rows[27][4] = {
      {{"AT", 1}, {"TURNS", 0}, {"SYSMESS", 1}, {"MODE", 2}},
      {{"NOTAT", 1}, {"SCORE", 0}, {"ISAT", 2}, {"LINE", 1}},
      {{"ATGT", 1}, {"CLS", 0}, {"COPYOF", 2}, {"TIME", 2}},
      {{"ATLT", 1}, {"DROPALL", 0}, {"COPYOO", 2}, {"PICTURE", 1}},
      {{"PRESENT", 1}, {"AUTOG", 0}, {"COPYFO", 2}, {"DOALL", 1}},
      {{"ABSENT", 1}, {"AUTOD", 0}, {"COPYFF", 2}, {"PROMPT", 1}},
      {{"WORN", 1}, {"AUTOW", 0}, {"LISTOBJ", 0}, {"GRAPHIC", 1}},
      {{"NOTWORN", 1}, {"AUTOR", 0}, {"EXTERN", 1}, {"ISNOTAT", 2}},
      {{"CARRIED", 1}, {"PAUSE", 1}, {"RAMSAVE", 0}, {"WEIGH", 2}},
      {{"NOTCARR", 1}, {"TIEMOUT", 0}, {"RAMLOAD", 1}, {"PUTIN", 2}},
      {{"CHANCE", 1}, {"GOTO", 1}, {"BEEP", 2}, {"TAKEOUT", 1}},
      {{"ZERO", 1}, {"MESSAGE", 1}, {"PAPER", 1}, {"NEWTEXT", 0}},
      {{"NOTZERO", 1}, {"REMOVE", 1}, {"INK", 1}, {"ABILITY", 2}},
      {{"EQ", 2}, {"GET", 1}, {"BORDER", 1}, {"WEIGHT", 1}},
      {{"GT", 2}, {"DROP", 1}, {"PREP", 1}, {"RANDOM", 1}},
      {{"LT", 2}, {"WEAR", 1}, {"NOUN2", 1}, {"INPUT", 1}},
      {{"ADJECT1", 1}, {"DESTROY", 1}, {"ADJECT2", 1}, {"SAVEAT", 0}},
      {{"ADVERB", 1}, {"CREATE", 1}, {"ADD", 2}, {"BACKAT", 0}},
      {{"INVEN", 0}, {"SWAP", 2}, {"SUB", 2}, {"PRINTAT", 2}},
      {{"DESC", 0}, {"PLACE", 2}, {"PARSE", 0}, {"WHATO", 0}},
      {{"QUIT", 0}, {"SET", 1}, {"LISTAT", 1}, {"RESET", 1}},
      {{"END", 0}, {"CLEAR", 1}, {"PROCESS", 1}, {"PUTO", 1}},
      {{"DONE", 0}, {"PLUS", 2}, {"SAME", 2}, {"NOTDONE", 0}},
      {{"OK", 0}, {"MINUS", 2}, {"MES", 1}, {"AUTOP", 1}},
      {{"ANYKEY", 0}, {"LET", 2}, {"CHARSET", 1}, {"AUTOT", 1}},
      {{"SAVE", 0}, {"NEWLINE", 0}, {"NOTEQ", 2}, {"MOVE", 1}},
      {{"LOAD", 0}, {"PRINT", 1}, {"NOTSAME", 2}, {"PROTECT", 0}},
  };
  // Stops the test on a wrong size, since the loops below index the table up to 107, the last of
  // 27 * 4 records.
  ASSERT_EQ(Condacts.size(), 108u);
  for (int row = 0; row < 27; ++row) {
    for (int column = 0; column < 4; ++column) {
      // Turns the layout of the rows back into an opcode: PLUS in row 22, column 1, is 22 + 27 =
      // 49, the value of kPlus.
      const std::size_t opcode = static_cast<std::size_t>(row + 27 * column);
      EXPECT_EQ(Condacts[opcode].name, rows[row][column].name) << "opcode " << opcode;
      EXPECT_EQ(Condacts[opcode].parameters, rows[row][column].parameters) << "opcode " << opcode;
    }
  }
}

// The width is a minimum: 13 characters at width 12 come back whole, and so does "DONE" at width
// 0.
TEST(Justify, PadsWithBlanksAndNeverCuts) {
  EXPECT_EQ(Justify("ABCDEFGHIJKL", 12), "ABCDEFGHIJKL");
  EXPECT_EQ(Justify("ABCDEFGHIJKLM", 12), "ABCDEFGHIJKLM");
  EXPECT_EQ(Justify("DONE", 0), "DONE");
  EXPECT_EQ(Justify("", 0), "");
  EXPECT_EQ(Justify("", 12), "            ");
  EXPECT_EQ(Justify("PLUS", 12), "PLUS        ");
  EXPECT_EQ(Justify("A", 255), "A" + std::string(254, ' '));
}

TEST(Inttostr, IsThePlainDecimalText) {
  EXPECT_EQ(Inttostr(0), "0");
  EXPECT_EQ(Inttostr(7), "7");
  EXPECT_EQ(Inttostr(255), "255");
  EXPECT_EQ(Inttostr(-42), "-42");
  // The lowest 64-bit value has no positive counterpart in its type, so a conversion that negated
  // it first would overflow.
  EXPECT_EQ(Inttostr(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

// Damaged databases: every table and list ends at the first item that does not lie wholly
// inside the image, and nothing of that item is written.

TEST(DamagedProcessTables, AnEntryMustLieWhollyInsideTheImage) {
  kit::PawGame game;
  game.vocabulary = kOpenDoorLook;
  game.processes = {{{20, 30, {kDone}}}, {}, {}};
  Spectrum image = kit::Lay(game);
  // The table of process addresses, whose first three words are redirected below.
  const std::int32_t offpro = image.Dpeek(kOffproAddress);
  // Skips the verb and noun bytes of process 0's first entry to read its list address. It must be
  // saved before that process's address is overwritten, as the entry built at the top of the image
  // reuses this DONE list.
  const std::int32_t done_list = image.Dpeek(image.Dpeek(offpro) + 2);
  // Process 0: its one entry is the last four bytes of the image; the next would start outside.
  kit::Dpoke(image, offpro, 0xFFFC);
  // Verb 21 makes the new entry LOOK DOOR, so it can't be mistaken in the listing for the OPEN
  // DOOR entry that was laid.
  kit::Poke(image, 0xFFFC, 21);
  // This noun is also the byte that process 1 meets as a verb at 0xFFFD. As it is not 0, only the
  // bounds check can end that table: its fourth byte would be at 0x10000.
  kit::Poke(image, 0xFFFD, 30);
  kit::Dpoke(image, 0xFFFE, done_list);
  // Process 1: an entry at 0xFFFD, with a verb byte that is not 0, would straddle the top.
  kit::Dpoke(image, offpro + 2, 0xFFFD);
  // Process 2: an entry below the image.
  kit::Dpoke(image, offpro + 4, 0x3FFE);
  // A table that can't be read ends only itself. Processes 1 and 2 are listed like empty tables,
  // and process 1 does not keep process 2 from being reached.
  EXPECT_EQ(ProcessTables(image),
            "--------------------------------------------------------------------------\n"
            "\n"
            "RESPONSE TABLE\n"
            "--------------\n"
            "LOOK  DOOR       DONE        \n"
            "\n"
            "\n"
            "--------------------------------------------------------------------------\n"
            "\n"
            "PROCESS   1\n"
            "-----------\n"
            "\n"
            "--------------------------------------------------------------------------\n"
            "\n"
            "PROCESS   2\n"
            "-----------\n"
            "\n");
}

TEST(DamagedProcessTables, ACondactMustLieWhollyInsideTheImage) {
  kit::PawGame game;
  game.vocabulary = kOpenDoorLook;
  // The lists are laid empty because each entry's list address is replaced below; only the verbs
  // and nouns are used, to tell the four cases apart.
  game.processes = {{{20, 30, {}}, {21, 30, {}}, {20, 255, {}}, {21, 255, {}}}};
  Spectrum image = kit::Lay(game);
  // Entries are four bytes long with the list address in the last two, so the addresses of the
  // four lists are at 2, 6, 10 and 14 from here.
  const std::int32_t entries = image.Dpeek(image.Dpeek(kOffproAddress));
  // The last eight bytes of the image, with no end mark: an opcode without a record,
  // PRESENT 9, EQ 1 13, and EQ at 0xFFFE, whose second parameter would lie outside.
  const int top[] = {200, kPresent, 9, kEq, 1, 13, kEq, 2};
  // Fills 0xFFF8 to 0xFFFF. The lists set below overlap in these bytes, so a byte's meaning
  // depends on where reading starts: the 13 at 0xFFFD is the second parameter of EQ 1 13 in the
  // first list, but the opcode EQ in the third, with 13 and 2 as its parameters.
  for (std::int32_t i = 0; i < 8; ++i) kit::Poke(image, 0xFFF8 + i, top[i]);
  kit::Dpoke(image, entries + 2, 0xFFF8);   // OPEN DOOR: the list runs to the top
  kit::Dpoke(image, entries + 6, 0x3FFF);   // LOOK DOOR: a list below the image
  kit::Dpoke(image, entries + 10, 0xFFFD);  // OPEN _: EQ 13 2 fills the image exactly
  // The byte here is 2, the opcode of ATGT, whose parameter would be at 0x10000.
  kit::Dpoke(image, entries + 14, 0xFFFF);  // LOOK _: a 1-parameter opcode in the last byte
  // A list whose first condact is refused looks like an empty one: both LOOK entries have their
  // line and no empty line after it. OPEN DOOR keeps the empty line, since condacts were listed
  // before the EQ that is cut off.
  EXPECT_EQ(ProcessTables(image),
            "--------------------------------------------------------------------------\n"
            "\n"
            "RESPONSE TABLE\n"
            "--------------\n"
            "OPEN  DOOR       \n"
            "                 PRESENT        9\n"
            "                 EQ             1  13\n"
            "\n"
            "LOOK  DOOR       \n"
            "OPEN  _          EQ            13   2\n"
            "\n"
            "LOOK  _          \n"
            "\n");
}

}  // namespace
}  // namespace zarnel
