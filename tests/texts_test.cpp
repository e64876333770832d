/*
 * Checks how the texts and tokens of a PAW database are read out of a Spectrum image and written
 * to the listing. Each test describes a small game, lets kit::Lay turn it into an image, and
 * compares what the code under test gives with the exact bytes expected. Damaged pointers and
 * hand-made bytes are poked in after Lay, since the helpers find the tables through addresses that
 * Lay has written. Whole sections run through kit::WriteSection, which keeps listing and progress
 * apart; single texts go through FirstMessages and FirstMessage, without a frame; Decode and
 * Abreviatura are also called directly. Each test builds its own image, so none depends on
 * another's order.
 */
#include "listing/texts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "database/database.h"
#include "tests/kit/case_name.h"
#include "tests/kit/paw_game.h"
#include "tests/kit/section.h"

namespace zarnel {
namespace {

using kit::PrintTo;

// The word at this address holds the address of the token table itself: one Dpeek gives the table
// that Abreviatura walks.
constexpr std::int32_t kOffabreviaturasAddress = 0x944C;
// The word here leads to a text in two steps: it holds the address of the message table, whose
// entries are in turn the addresses of the texts.
constexpr std::int32_t kOffmsgAddress = 0xFFDF;

// Opens each whole section's expected listing. What Ver_mensajes writes alone does not have it, so
// tests through FirstMessages leave it out.
const char kSeparator[] =
    "--------------------------------------------------------------------------\n"
    "\n";

// The first count entries of the message table, through Ver_mensajes alone.
template <std::int32_t count>
void FirstMessages(const Listing& listing) {
  // The count is a template argument so that each instance takes nothing but the Listing and can
  // be passed to kit::WriteSection like a real section. It also overrides the game's own count:
  // FirstMessages<0> lists nothing even if the game has messages.
  Ver_mensajes(listing, "Message",
               TextTable(listing.database.image(), listing.database.header().Offmsg, count));
}

// The text line of message 0, its label line and empty line checked and taken off.
std::string FirstMessage(const Spectrum& image) {
  // Only entry 0 is listed, so the whole listing is label, text, line end and empty line, and the
  // text can be cut out by length alone.
  const kit::Written written = kit::WriteSection(image, FirstMessages<1>);
  const std::string& entry = written.listing;
  // The number takes three columns and two blanks follow it: 14 bytes with the line end.
  const std::string label = "Message   0  \n";
  EXPECT_EQ(entry.substr(0, label.size()), label);
  // An entry with an empty text is 14 + 2 = 16 bytes, the shortest possible. The checks here are
  // EXPECT, as gtest's ASSERT macros cannot be used in a function that returns a value.
  EXPECT_GE(entry.size(), label.size() + 2);
  EXPECT_EQ(entry.substr(entry.size() - 2), "\n\n");
  // The progress line belongs to the section writers; the walk over the entries must not write
  // one.
  EXPECT_EQ(written.progress, "");
  // Drops the label in front and the two line ends behind: an entry of 17 bytes leaves a text of
  // one.
  return entry.substr(label.size(), entry.size() - label.size() - 2);
}

// A game with one message, whose pointer is then set to address, where the stored bytes go.
Spectrum MessageAt(std::int32_t address, const std::vector<int>& stored) {
  // One message is needed so that the table has an entry 0 to redirect. Its own text stays in the
  // image, but nothing points to it any more.
  kit::PawGame game;
  game.messages = {"unused"};
  Spectrum image = kit::Lay(game);
  // Dpeek gives the address of the message table, which is also the address of its first entry, so
  // this changes the pointer of message 0 and not the header word.
  kit::Dpoke(image, image.Dpeek(kOffmsgAddress), address);
  for (std::size_t i = 0; i < stored.size(); ++i) {
    // The bytes go in raw: the caller must already have complemented them and added an end mark,
    // if the text is to have one.
    kit::Poke(image, address + static_cast<std::int32_t>(i), stored[i]);
  }
  return image;
}

// 92 tokens, codes 164 to 255: a few that matter, and t5 to t90 between them.
std::vector<std::string> TokenTable() {
  // The position in the table gives the code: entry i is code 164 + i. The names from t5 on follow
  // that, so t5 is 169 and t90 is 254; inserting a token before them would shift the codes that
  // the tests below expect.
  std::vector<std::string> tokens;
  tokens.push_back("the ");                 // 164
  tokens.push_back("X");                    // 165: one character
  tokens.push_back(std::string(300, 'x'));  // 166: longer than 255
  tokens.push_back("after");                // 167: found past the long one
  tokens.push_back("a\ab\"c^");             // 168: characters that texts escape; \a is 7
  // 5 tokens before the loop, 86 in it and 1 after it make the 92 that the codes 164 to 255 need.
  for (int i = 5; i <= 90; ++i) tokens.push_back(std::string("t").append(std::to_string(i)));
  tokens.push_back("LAST");  // 255: the 92nd
  return tokens;
}

// Tokens go in whole, even the one of 300 characters: cutting it to 255 is left to the code that
// reads the table.
Spectrum TokenGame(const std::vector<std::string>& messages) {
  kit::PawGame game;
  game.tokens = TokenTable();
  game.messages = messages;
  return kit::Lay(game);
}

// One section writer with the exact output expected of it. The same type serves the full game and
// the empty one.
struct SectionCase {
  const char* name;
  kit::Section section;
  const char* listing;  // after the separator
  const char* progress;
};

class TextSections : public testing::TestWithParam<SectionCase> {};

// All four kinds of text are in one game with different contents and, in part, different counts,
// so a writer that took another section's table or count would show it. The empty system message
// checks that an entry without text still has its label and both line ends.
TEST_P(TextSections, EachSectionListsItsEntriesInItsFrame) {
  kit::PawGame game;
  game.messages = {"You see nothing special.", "Ok."};
  game.system_messages = {"It's dark.", "", "I can't."};
  game.locations = {{"A beach.", {}}, {"A lighthouse.", {}}};
  game.objects = {{"A brass lamp"}};
  const kit::Written written = kit::WriteSection(kit::Lay(game), GetParam().section);
  EXPECT_EQ(written.listing, std::string(kSeparator) + GetParam().listing);
  EXPECT_EQ(written.progress, GetParam().progress);
}

// Each expected listing ends in two empty lines: the first closes the last entry, the second
// closes the section. Texts are compared byte for byte, so the two blanks after each entry number
// count too.
INSTANTIATE_TEST_SUITE_P(TextSections, TextSections,
                         testing::Values(SectionCase{"messages", WriteMessages,
                                                     "MESSAGES\n"
                                                     "--------\n"
                                                     "Message   0  \n"
                                                     "You see nothing special.\n"
                                                     "\n"
                                                     "Message   1  \n"
                                                     "Ok.\n"
                                                     "\n"
                                                     "\n",
                                                     "Extracting 2 message(s)\n"},
                                         SectionCase{"system messages", WriteSystemMessages,
                                                     "SYSTEM MESSAGES\n"
                                                     "---------------\n"
                                                     "Message   0  \n"
                                                     "It's dark.\n"
                                                     "\n"
                                                     "Message   1  \n"
                                                     "\n"
                                                     "\n"
                                                     "Message   2  \n"
                                                     "I can't.\n"
                                                     "\n"
                                                     "\n",
                                                     "Extracting 3 system menssge(s)\n"},
                                         SectionCase{"locations", WriteLocations,
                                                     "LOCATIONS\n"
                                                     "---------\n"
                                                     "Location   0  \n"
                                                     "A beach.\n"
                                                     "\n"
                                                     "Location   1  \n"
                                                     "A lighthouse.\n"
                                                     "\n"
                                                     "\n",
                                                     "Extracting 2 location(s)\n"},
                                         SectionCase{"object names", WriteObjectNames,
                                                     "OBJECT NAMES\n"
                                                     "------------\n"
                                                     "Object   0  \n"
                                                     "A brass lamp\n"
                                                     "\n"
                                                     "\n",
                                                     "Extracting 1 object(s)\n"}),
                         kit::ByName);

class EmptyTextSections : public testing::TestWithParam<SectionCase> {};

// A default PawGame has no entries of any kind. The separator, the heading and the closing empty
// line must still come, and the progress line must still report the 0.
TEST_P(EmptyTextSections, ACountOfZeroLeavesOnlyTheFrame) {
  const kit::Written written = kit::WriteSection(kit::Lay(kit::PawGame{}), GetParam().section);
  EXPECT_EQ(written.listing, std::string(kSeparator) + GetParam().listing);
  EXPECT_EQ(written.progress, GetParam().progress);
}

INSTANTIATE_TEST_SUITE_P(
    TextSections, EmptyTextSections,
    testing::Values(SectionCase{"messages", WriteMessages, "MESSAGES\n--------\n\n",
                                "Extracting 0 message(s)\n"},
                    SectionCase{"system messages", WriteSystemMessages,
                                "SYSTEM MESSAGES\n---------------\n\n",
                                "Extracting 0 system menssge(s)\n"},
                    SectionCase{"locations", WriteLocations, "LOCATIONS\n---------\n\n",
                                "Extracting 0 location(s)\n"},
                    SectionCase{"object names", WriteObjectNames, "OBJECT NAMES\n------------\n\n",
                                "Extracting 0 object(s)\n"}),
    kit::ByName);

// With the listing on standard output both go to one stream: the progress line shows where
// each section writes it.
TEST(TextSections, TheProgressLineComesAtItsPlaceInTheFrame) {
  // WriteSection returns listing and progress as two strings and so loses their order; the
  // one-stream variant keeps it. The two sections differ: messages report after the underlined
  // heading, compression data before the heading.
  kit::PawGame game;
  game.messages = {"Hi."};
  game.tokens = {"ab"};
  const Spectrum image = kit::Lay(game);
  EXPECT_EQ(kit::WriteSectionInOneStream(image, WriteMessages), std::string(kSeparator) +
                                                                    "MESSAGES\n"
                                                                    "--------\n"
                                                                    "Extracting 1 message(s)\n"
                                                                    "Message   0  \n"
                                                                    "Hi.\n"
                                                                    "\n"
                                                                    "\n");
  // The game defines only token 164, so only the listing up to that line is compared; what the
  // later codes give is left open here.
  const std::string head = std::string(kSeparator) +
                           "Extracting compression data\n"
                           "Compression data\n"
                           "----------------\n"
                           "Compression 164: ab\n";
  EXPECT_EQ(kit::WriteSectionInOneStream(image, WriteCompressionData).substr(0, head.size()), head);
}

TEST(VerMensajes, TheEntryNumberIsRightAlignedInThreeColumns) {
  kit::PawGame game;
  game.messages.resize(124);
  // Every entry of an empty text is 16 bytes long.
  const std::string entries = kit::WriteSection(kit::Lay(game), FirstMessages<124>).listing;
  // An ASSERT, since substr throws when it starts past the end of a listing that came out too
  // short.
  ASSERT_EQ(entries.size(), 124u * 16);
  EXPECT_EQ(entries.substr(0, 16), "Message   0  \n\n\n");
  // With 16 bytes to an entry, entry 42 starts at 42 * 16 = 672. The three samples have one, two
  // and three digits: the padding shrinks and the column stays.
  EXPECT_EQ(entries.substr(42 * 16, 16), "Message  42  \n\n\n");
  EXPECT_EQ(entries.substr(123 * 16, 16), "Message 123  \n\n\n");
}

TEST(VerMensajes, ACountOfZeroWritesNothing) {
  // The game does have a message, so the empty result comes from the count and not from an empty
  // table.
  EXPECT_EQ(kit::WriteSection(TokenGame({"Hi."}), FirstMessages<0>).listing, "");
}

// Bytes as they lie in memory and the text they must give. A byte is 255 minus its value, so 0xBE
// is 255 - 190 = 65, an A. The end mark 0xE0 is the complement of 31.
struct StoredCase {
  const char* name;
  std::vector<int> stored;
  std::string text;
};

class TextWalk : public testing::TestWithParam<StoredCase> {};

TEST_P(TextWalk, ValuesAreEscapedAsTheListingShowsThem) {
  // 0xC000 is far below 0xFFF0, where reading stops in any case, so here it is the end mark that
  // ends each text.
  EXPECT_EQ(FirstMessage(MessageAt(0xC000, GetParam().stored)), GetParam().text);
}

// Value 7 takes the caret as its sign, so a real caret (0xA1, value 94) has to come out as {94} to
// stay distinct. Value 30 is the neighbour of the end mark's 31 and must not end the text. 0x7F,
// 0x69 and 0x5C are 128, 150 and 163: both ends and a middle of the range that passes unchanged,
// just below the first token code, 164.
INSTANTIATE_TEST_SUITE_P(
    TextWalk, TextWalk,
    testing::Values(
        StoredCase{"7 is a caret", {0xF8, 0xE0}, "^"}, StoredCase{"13", {0xF2, 0xE0}, "{13}"},
        StoredCase{"the caret", {0xA1, 0xE0}, "{94}"},
        StoredCase{"the double quote", {0xDD, 0xE0}, "{34}"}, StoredCase{"0", {0xFF, 0xE0}, "{0}"},
        StoredCase{"30", {0xE1, 0xE0}, "{30}"}, StoredCase{"32 is a blank", {0xDF, 0xE0}, " "},
        StoredCase{"letters", {0xBE, 0x9E, 0xE0}, "Aa"}, StoredCase{"127", {0x80, 0xE0}, "\x7F"},
        StoredCase{"128 to 163 pass unchanged", {0x7F, 0x69, 0x5C, 0xE0}, "\x80\x96\xA3"},
        StoredCase{"the end mark first is an empty text", {0xE0, 0xBE, 0xE0}, ""},
        StoredCase{"the text ends at its first end mark", {0xBE, 0xE0, 0xBD, 0xE0}, "A"}),
    kit::ByName);

// Where the pointer of message 0 leads and what must be read from there, over the same bytes in
// each case.
struct PointerCase {
  const char* name;
  std::int32_t pointer;
  std::string text;
};

class TextPointers : public testing::TestWithParam<PointerCase> {};

TEST_P(TextPointers, ATextEndsAt0xFFF0AndBelowTheImage) {
  // Stored "abcdefghijklmnopqrs" from 0xFFED to the top, without an end mark.
  std::vector<int> top;
  // The 19 letters a to s fill 0xFFED to 0xFFFF exactly. None of their complements is 0xE0, so
  // only the address limit can stop the walk.
  for (int c = 'a'; c <= 's'; ++c) top.push_back(255 - c);
  Spectrum image = MessageAt(0xFFED, top);
  // Replaces the pointer that MessageAt has set. The word at 0xFFDF lies below the letters and is
  // still intact, so it can be read again.
  kit::Dpoke(image, image.Dpeek(kOffmsgAddress), GetParam().pointer);
  // A complete text, "A", at the first byte of the image. The case at 0x4000 must find it; a walk
  // that started below and ran on into the image would find it too, and fail the cases that expect
  // nothing.
  kit::Poke(image, 0x4000, 255 - 'A');
  kit::Poke(image, 0x4001, 0xE0);
  EXPECT_EQ(FirstMessage(image), GetParam().text);
}

// From 0xFFED the bytes at 0xFFED, 0xFFEE and 0xFFEF are read, which gives "abc"; the d at 0xFFF0
// is the first one left out. The pointers 0xFFF0 and 0xFFFF do lead to stored letters, yet their
// texts must be empty.
INSTANTIATE_TEST_SUITE_P(
    TextWalk, TextPointers,
    testing::Values(PointerCase{"every byte up to 0xFFEF, then the line ends", 0xFFED, "abc"},
                    PointerCase{"nothing from 0xFFF0 up is read as a character", 0xFFF0, ""},
                    PointerCase{"the top byte of the image", 0xFFFF, ""},
                    PointerCase{"the first byte of the image", 0x4000, "A"},
                    PointerCase{"below the image nothing, not the bytes that follow from 0x4000",
                                0x3FFF, ""},
                    PointerCase{"a pointer that was never set", 0x0000, ""}),
    kit::ByName);

// A message given as characters and token codes, laid by the kit, with the text its expansion must
// give.
struct TokenCase {
  const char* name;
  std::string message;
  std::string text;
};

class TokenCodes : public testing::TestWithParam<TokenCase> {};

TEST_P(TokenCodes, CodesExpandToTheirTokensInsideTexts) {
  EXPECT_EQ(FirstMessage(TokenGame({GetParam().message})), GetParam().text);
}

// Escaping comes after expansion: token 168 holds a, 7, b, 34, c, 94 and gives a^b{34}c{94}. Token
// 166 is stored with 300 characters and shows 255; the walk still has to pass the other 45, or 167
// would begin with x instead of being "after".
INSTANTIATE_TEST_SUITE_P(
    Tokens, TokenCodes,
    testing::Values(TokenCase{"the first", kit::Token(164), "the "},
                    TokenCase{"one character", kit::Token(165), "X"},
                    TokenCase{"the 92nd", kit::Token(255), "LAST"},
                    TokenCase{"cut to 255 with the next found past it",
                              kit::Token(166) + kit::Token(167), std::string(255, 'x') + "after"},
                    TokenCase{"escapes inside a token", kit::Token(168), "a^b{34}c{94}"},
                    TokenCase{"between characters",
                              std::string("[") + kit::Token(169) + "|" + kit::Token(254) + "]",
                              "[t5|t90]"}),
    kit::ByName);

// Every token as long as a token gets, each of a character that a text shows in five bytes,
// four, one or as itself: a text of all 92 codes is the longest a text of tokens writes.
TEST(TokenTexts, TheLongestTokensComeOutWholeWithTheirEscapes) {
  // A character that fills a whole token, and what a text shows for each one of it.
  struct Shown {
    char character;
    std::string escaped;
  };
  // 31 would end a text if it were stored in one directly, but inside a token it is an ordinary
  // character and must come out as {31}.
  const Shown shown[] = {{'\x1F', "{31}"}, {'\x01', "{1}"}, {'"', "{34}"},
                         {'^', "{94}"},    {'\a', "^"},     {'z', "z"}};
  kit::PawGame game;
  std::string message, text;
  for (int code = kFirstToken; code <= kLastToken; ++code) {
    // The six characters take turns by code: 164 % 6 is 2, so the first token is all double
    // quotes, 165 all carets, and 168 is the first one of character 31.
    const Shown& of = shown[static_cast<std::size_t>(code) % std::size(shown)];
    game.tokens.push_back(std::string(kTokenLength, of.character));
    message += kit::Token(code);
    for (std::size_t i = 0; i < kTokenLength; ++i) text += of.escaped;
  }
  game.messages = {message};
  // Compared inside EXPECT_TRUE, so a failure reports just false; EXPECT_EQ would print both of
  // these very long texts.
  EXPECT_TRUE(FirstMessage(kit::Lay(game)) == text);
}

// What a reader sees of a text: each value below 164 as it is, each token code as its
// characters, never expanded further, whatever the listing's escapes make of them.
TEST(Decode, GivesTheValuesOfTheTextWithEveryTokenExpanded) {
  // The message is [, 164, 7, 166, 163, 165, ]. Code 164 gives a and b, 166 the double quote and
  // the caret, 165 a 7, and the rest stands for itself: nine values from seven codes.
  kit::PawGame game;
  game.tokens = {"ab", std::string(1, '\x07'), "\"^"};
  game.messages = {std::string("[") + kit::Token(164) + "\x07" + kit::Token(166) + "\xA3" +
                   kit::Token(165) + "]"};
  const Spectrum image = kit::Lay(game);
  const Database database(image);
  std::vector<int> values;
  // This callback returns nothing, so Decode has no answer to stop on and runs to the end of the
  // text.
  Decode(database.Messages().At(0), database.tokens(),
         [&values](int value) { values.push_back(value); });
  // No escapes here: 7, 34 and 94 arrive as numbers, whether from the text or from a token. 0xA3
  // must arrive as 163, and not as the negative number a signed char would make of it.
  EXPECT_EQ(values, (std::vector<int>{'[', 'a', 'b', 7, '"', '^', 0xA3, 7, ']'}));
}

// A reader that wants the start of a long text stops the decoding, inside a token too: no
// value is handed out after the first false.
TEST(Decode, EndsAtTheFirstFalse) {
  kit::PawGame game;
  game.tokens = {"abcdefghij"};
  // Two plain characters, then 4000 times the one token of ten letters: 40002 values if nothing
  // stopped the decoding.
  game.messages = {"xy" + std::string(4000, static_cast<char>(164))};
  const Spectrum image = kit::Lay(game);
  const Database database(image);
  // The four stops fall on different ground: 1 on a plain character, 2 on the last one before a
  // token, 5 inside the first token (xyabc), 17 inside the second (2 + 10 + 5).
  for (const std::size_t wanted : {1u, 2u, 5u, 17u}) {
    std::string values;
    Decode(database.Messages().At(0), database.tokens(), [&values, wanted](int value) {
      values.push_back(static_cast<char>(value));
      // False comes with the value that completes the wanted number. One more call would make
      // values longer than the expected string, so the comparison also catches a late stop.
      return values.size() < wanted;
    });
    EXPECT_EQ(values, std::string("xyabcdefghijabcdefghij").substr(0, wanted));
  }
}

TEST(Tokens, AbreviaturaFindsEachTokenByItsCode) {
  const Spectrum image = TokenGame({});
  const std::int32_t table = image.Dpeek(kOffabreviaturasAddress);
  // Abreviatura gives the characters as stored, without the listing's escapes: 168 keeps its byte
  // 7, quote and caret. Only the length is limited, to 255. The codes after 166 prove that the cut
  // does not lose the start of the next token.
  EXPECT_EQ(Abreviatura(image, table, 164), "the ");
  EXPECT_EQ(Abreviatura(image, table, 165), "X");
  EXPECT_EQ(Abreviatura(image, table, 166), std::string(255, 'x'));
  EXPECT_EQ(Abreviatura(image, table, 167), "after");
  EXPECT_EQ(Abreviatura(image, table, 168), "a\ab\"c^");
  EXPECT_EQ(Abreviatura(image, table, 254), "t90");
  EXPECT_EQ(Abreviatura(image, table, 255), "LAST");
}

TEST(CompressionData, ListsCodes164To254AsTheyAre) {
  // Code 255 is in the table as LAST and expands in texts, but this section ends with 254, so LAST
  // must not appear. The contents are written unescaped, the blank at the end of "the " included.
  const kit::Written written = kit::WriteSection(TokenGame({}), WriteCompressionData);
  EXPECT_EQ(written.progress, "Extracting compression data\n");
  EXPECT_EQ(written.listing, std::string(kSeparator) +
                                 "Compression data\n"
                                 "----------------\n"
                                 "Compression 164: the \n"
                                 "Compression 165: X\n"
                                 "Compression 166: " +
                                 std::string(255, 'x') +
                                 "\n"
                                 "Compression 167: after\n"
                                 "Compression 168: a\ab\"c^\n"  // the byte 7 itself
                                 "Compression 169: t5\n"
                                 "Compression 170: t6\n"
                                 "Compression 171: t7\n"
                                 "Compression 172: t8\n"
                                 "Compression 173: t9\n"
                                 "Compression 174: t10\n"
                                 "Compression 175: t11\n"
                                 "Compression 176: t12\n"
                                 "Compression 177: t13\n"
                                 "Compression 178: t14\n"
                                 "Compression 179: t15\n"
                                 "Compression 180: t16\n"
                                 "Compression 181: t17\n"
                                 "Compression 182: t18\n"
                                 "Compression 183: t19\n"
                                 "Compression 184: t20\n"
                                 "Compression 185: t21\n"
                                 "Compression 186: t22\n"
                                 "Compression 187: t23\n"
                                 "Compression 188: t24\n"
                                 "Compression 189: t25\n"
                                 "Compression 190: t26\n"
                                 "Compression 191: t27\n"
                                 "Compression 192: t28\n"
                                 "Compression 193: t29\n"
                                 "Compression 194: t30\n"
                                 "Compression 195: t31\n"
                                 "Compression 196: t32\n"
                                 "Compression 197: t33\n"
                                 "Compression 198: t34\n"
                                 "Compression 199: t35\n"
                                 "Compression 200: t36\n"
                                 "Compression 201: t37\n"
                                 "Compression 202: t38\n"
                                 "Compression 203: t39\n"
                                 "Compression 204: t40\n"
                                 "Compression 205: t41\n"
                                 "Compression 206: t42\n"
                                 "Compression 207: t43\n"
                                 "Compression 208: t44\n"
                                 "Compression 209: t45\n"
                                 "Compression 210: t46\n"
                                 "Compression 211: t47\n"
                                 "Compression 212: t48\n"
                                 "Compression 213: t49\n"
                                 "Compression 214: t50\n"
                                 "Compression 215: t51\n"
                                 "Compression 216: t52\n"
                                 "Compression 217: t53\n"
                                 "Compression 218: t54\n"
                                 "Compression 219: t55\n"
                                 "Compression 220: t56\n"
                                 "Compression 221: t57\n"
                                 "Compression 222: t58\n"
                                 "Compression 223: t59\n"
                                 "Compression 224: t60\n"
                                 "Compression 225: t61\n"
                                 "Compression 226: t62\n"
                                 "Compression 227: t63\n"
                                 "Compression 228: t64\n"
                                 "Compression 229: t65\n"
                                 "Compression 230: t66\n"
                                 "Compression 231: t67\n"
                                 "Compression 232: t68\n"
                                 "Compression 233: t69\n"
                                 "Compression 234: t70\n"
                                 "Compression 235: t71\n"
                                 "Compression 236: t72\n"
                                 "Compression 237: t73\n"
                                 "Compression 238: t74\n"
                                 "Compression 239: t75\n"
                                 "Compression 240: t76\n"
                                 "Compression 241: t77\n"
                                 "Compression 242: t78\n"
                                 "Compression 243: t79\n"
                                 "Compression 244: t80\n"
                                 "Compression 245: t81\n"
                                 "Compression 246: t82\n"
                                 "Compression 247: t83\n"
                                 "Compression 248: t84\n"
                                 "Compression 249: t85\n"
                                 "Compression 250: t86\n"
                                 "Compression 251: t87\n"
                                 "Compression 252: t88\n"
                                 "Compression 253: t89\n"
                                 "Compression 254: t90\n"
                                 "\n");
}

// Token tables that leave the image: each token keeps what was collected before the walk left.
struct DamagedTable {
  // The test name that kit::ByName uses.
  const char* name;
  // Goes into the header word at 0x944C in place of the address that Lay wrote there.
  std::int32_t offabreviaturas;
  std::vector<int> bytes;  // laid from offabreviaturas up
  std::string tokens;      // codes 164, 165, 166 and 255 in a text, between bars
};

// Token characters are stored plainly, and the last one of a token has its top bit set. From
// 0xFFF8, 164 is "ab" and 165 collects c to h up to 0xFFFF without finding an end; 166 and 255
// have nothing left. From 0xFFFC, 165 ends properly on the last byte, and the later codes are
// empty again. Unlike texts, tokens are read past 0xFFF0, up to the top of the image.
const DamagedTable kDamagedTables[] = {
    {"runs off the top", 0xFFF8, {'a', 'b' | 0x80, 'c', 'd', 'e', 'f', 'g', 'h'}, "ab|cdefgh||"},
    {"ends at the top", 0xFFFC, {'a', 'b' | 0x80, 'c', 'd' | 0x80}, "ab|cd||"},
    {"starts below the image", 0x3FFF, {}, "|||"},
    {"starts at 0", 0x0000, {}, "|||"},
};

Spectrum DamagedTokens(const DamagedTable& table, const std::vector<std::string>& messages) {
  kit::PawGame game;
  game.messages = messages;
  // The image is laid first and damaged afterwards, as Lay writes the header word itself. The
  // bytes go to 0xFFF8 and above, clear of the word at 0xFFDF through which the message is found.
  Spectrum image = kit::Lay(game);
  kit::Dpoke(image, kOffabreviaturasAddress, table.offabreviaturas);
  // The top bit makes this a whole token, "z". A walk that passed over the addresses below 0x4000
  // would hand it to one of the codes, and the expected "|||" would fail.
  kit::Poke(image, 0x4000, 'z' | 0x80);  // what a walk from below the image would reach
  // The tables that start below the image have no bytes, so the loop pokes nothing there.
  for (std::size_t i = 0; i < table.bytes.size(); ++i) {
    kit::Poke(image, table.offabreviaturas + static_cast<std::int32_t>(i), table.bytes[i]);
  }
  return image;
}

class DamagedTokenTables : public testing::TestWithParam<DamagedTable> {};

TEST_P(DamagedTokenTables, AWalkThatLeavesTheImageEndsTheToken) {
  const std::string text =
      kit::Token(164) + "|" + kit::Token(165) + "|" + kit::Token(166) + "|" + kit::Token(255);
  // The bars are plain characters of the message, so they show which code gave which part, and
  // that the text goes on after a token that was cut short.
  EXPECT_EQ(FirstMessage(DamagedTokens(GetParam(), {text})), GetParam().tokens);
}

// Texts and the Compression data section read every token in one walk; what they give must
// be what Abreviatura's walk from the start of the table gives.
TEST_P(DamagedTokenTables, EveryTokenIsTheOneAbreviaturaFinds) {
  // No message is needed, as Abreviatura gets the table's address directly. The expected string is
  // the one the test above uses, so both ways of reading are held to the same result.
  const DamagedTable& table = GetParam();
  const Spectrum image = DamagedTokens(table, {});
  EXPECT_EQ(Abreviatura(image, table.offabreviaturas, 164) + "|" +
                Abreviatura(image, table.offabreviaturas, 165) + "|" +
                Abreviatura(image, table.offabreviaturas, 166) + "|" +
                Abreviatura(image, table.offabreviaturas, 255),
            table.tokens);
}

INSTANTIATE_TEST_SUITE_P(Tokens, DamagedTokenTables, testing::ValuesIn(kDamagedTables),
                         kit::ByName);

// And in the Compression data section of a whole table.
TEST(Tokens, EveryTokenIsTheOneAbreviaturaFinds) {
  // This table is undamaged, but holds the token of 300 characters: a single walk that lost its
  // place there would differ from Abreviatura from code 167 on.
  const Spectrum image = TokenGame({});
  const std::int32_t offabreviaturas = image.Dpeek(kOffabreviaturasAddress);
  std::string expected = std::string(kSeparator) + "Compression data\n----------------\n";
  // Stops at 254, the last code the section lists; the empty line that closes the section is added
  // in the comparison.
  for (int code = 164; code <= 254; ++code) {
    expected += "Compression " + std::to_string(code) + ": " +
                Abreviatura(image, offabreviaturas, code) + "\n";
  }
  EXPECT_EQ(kit::WriteSection(image, WriteCompressionData).listing, expected + "\n");
}

}  // namespace
}  // namespace zarnel
