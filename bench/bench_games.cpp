#include "bench/bench_games.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "database/header.h"
#include "listing/listing.h"
#include "output/memory_out.h"
#include "tests/kit/opcodes.h"

namespace zarnel::bench {

namespace {

using enum kit::Op;

using kit::PawGame;

// A fixed pseudo-random sequence (a linear congruential generator), so that the game is the
// same byte for byte on every machine and with every standard library.
class Sequence {
 public:
  explicit Sequence(std::uint32_t seed) : state_(seed) {}
  // A number from 0 to n - 1.
  int Below(int n) {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<int>((state_ >> 8) % static_cast<std::uint32_t>(n));
  }
  int Between(int first, int last) { return first + Below(last - first + 1); }
  std::string_view Pick(const std::vector<std::string_view>& words) {
    return words[static_cast<std::size_t>(Below(static_cast<int>(words.size())))];
  }

 private:
  std::uint32_t state_;
};

// ---- Sizes, tuned so that the whole game fits below 0xFFD9 with a little room to spare.

constexpr int kTableCount = 255;       // locations, objects, messages, system messages
constexpr int kProcessCount = 255;     // the response table and processes 1 to 254
constexpr int kResponseEntries = 580;  // entries of the response table
constexpr int kProcessEntriesMin = 2;  // entries of each other process, from ...
constexpr int kProcessEntriesMax = 4;  // ... to
constexpr int kVerbNumbers = 100;      // verbs 20 to 119
constexpr int kNounNumbers = 140;      // nouns 100 to 239 (objects' nouns among them)
constexpr int kAdjectiveNumbers = 20;  // adjectives 2 to 21

// ---- Tokens and words the texts are made of.

const std::vector<std::string_view> kAdjectives = {
    "dark",   "old",   "narrow", "damp",  "cold",   "broken", "stone", "wooden", "silent", "misty",
    "ruined", "great", "small",  "rusty", "golden", "steep",  "dusty", "long",   "grey",   "deep"};
const std::vector<std::string_view> kPlaces = {
    "cave",  "tunnel", "hall",  "forest", "path",  "bridge", "tower", "cellar", "chapel", "garden",
    "river", "beach",  "glade", "vault",  "study", "stair",  "well",  "crypt",  "ledge",  "shrine"};
const std::vector<std::string_view> kThings = {
    "lamp", "key",    "sword",  "rope",  "book",  "coin",   "box",  "ring",  "bottle", "map",
    "axe",  "candle", "shield", "cloak", "jewel", "scroll", "bell", "chest", "torch",  "mirror"};
const std::vector<std::string_view> kDirections = {"north", "south", "east", "west", "up", "down"};
const std::vector<std::string_view> kVerbs = {
    "get",    "take",  "drop", "open",  "close", "light", "read",  "wear",   "remove", "push",
    "pull",   "climb", "eat",  "drink", "kill",  "give",  "throw", "unlock", "search", "examine",
    "listen", "smell", "jump", "swim",  "dig",   "tie",   "cut",   "burn",   "fill",   "empty"};
// What a message says of a thing: "is " and a word the tokens hold, mostly.
const std::vector<std::string_view> kDoings = {"is here",  "is dark",  "is old",    "is broken",
                                               "is rusty", "is stone", "is golden", "is long"};

// The 92 tokens: the game's commonest words, then frequent pieces of English.
std::vector<std::string> Tokens() {
  std::vector<std::string> tokens;
  for (const auto* pool : {&kAdjectives, &kPlaces, &kThings}) {
    for (std::string_view word : *pool) tokens.emplace_back(word);
  }
  for (std::string_view piece :
       {"The ", "You ", "A ",   "a ",   "is ", "are ", "can ", "see ", "in ",  ". ",  "Exits",
        "nor",  "sou",  "east", "west", "ed",  "th",   "er",   "ll",   "not ", "ve ", "ing",
        "es",   "or",   "ou",   "re",   "an",  "on",   "ea",   "st",   "en",   "mo"}) {
    tokens.emplace_back(piece);
  }
  if (tokens.size() != 92) throw std::logic_error("a game has 92 compression tokens");
  return tokens;
}

std::string Capitalised(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 32);
  return text;
}

std::string Packed(const std::string& text) {
  static const std::vector<std::string> tokens = Tokens();
  return kit::Compress(text, tokens);
}

std::string LocationText(Sequence& random) {
  std::string text = "A ";
  text.append(random.Pick(kAdjectives)).append(" ").append(random.Pick(kPlaces)).append(".");
  if (random.Below(2) == 0) text.append(" Exits ").append(random.Pick(kDirections)).append(".");
  return text;
}

std::string MessageText(Sequence& random) {
  std::string text = "The ";
  return text.append(random.Pick(kThings)).append(" ").append(random.Pick(kDoings)).append(".");
}

std::string SystemMessageText(Sequence& random) {
  std::string text = "You ";
  return text.append(random.Below(2) == 0 ? "can see " : "are in ").append(random.Pick(kPlaces));
}

std::string ObjectName(Sequence& random) {
  std::string text = "a ";
  return text.append(random.Pick(kAdjectives)).append(" ").append(random.Pick(kThings));
}

// A vocabulary word: the first five letters of a text, upper-cased, the fifth replaced by a
// digit for a variant, filled with blanks to five characters.
std::string WordText(std::string_view from, int variant) {
  std::string text(from.substr(0, 5));
  if (variant > 0) text = text.substr(0, 4) + static_cast<char>('0' + variant % 10);
  for (char& c : text) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  text.resize(5, ' ');
  return text;
}

std::vector<kit::Word> Vocabulary() {
  std::vector<kit::Word> words;
  const std::array<std::string_view, 12> directions = {"north", "n", "south", "s", "east", "e",
                                                       "west",  "w", "up",    "u", "down", "d"};
  for (int i = 0; i < 12; ++i) words.push_back({WordText(directions[i], 0), 2 + i / 2, kit::kNoun});
  for (int v = 0; v < kVerbNumbers; ++v) {
    // Every verb has a word, and one in three a synonym as well.
    words.push_back({WordText(kVerbs[v % kVerbs.size()], v / 30), 20 + v, kit::kVerb});
    if (v % 3 == 0)
      words.push_back({WordText(kVerbs[(v + 7) % kVerbs.size()], 9), 20 + v, kit::kVerb});
  }
  for (int n = 0; n < kNounNumbers; ++n) {
    words.push_back({WordText(kThings[n % kThings.size()], n / 20), 100 + n, kit::kNoun});
  }
  for (int a = 0; a < kAdjectiveNumbers; ++a) {
    words.push_back({WordText(kAdjectives[a], 0), 2 + a, kit::kAdjective});
  }
  const std::array<kit::Word, 8> others = {{{"QUICK", 2, kit::kAdverb},
                                            {"SLOWL", 3, kit::kAdverb},
                                            {"WITH ", 2, kit::kPreposition},
                                            {"INTO ", 3, kit::kPreposition},
                                            {"AND  ", 2, kit::kConjunction},
                                            {"THEN ", 3, kit::kConjunction},
                                            {"IT   ", 2, kit::kPronoun},
                                            {"THEM ", 3, kit::kPronoun}}};
  words.insert(words.end(), others.begin(), others.end());
  return words;
}

int Byte(Sequence& random) {
  return random.Below(255);
}

// A condact list such as real games have: a condition or two, then actions, often DONE.
std::vector<std::uint8_t> Condacts(Sequence& random) {
  const auto b = [&random] { return static_cast<std::uint8_t>(Byte(random)); };
  switch (random.Below(16)) {
    case 0:
      return {AUTOG, DONE};
    case 1:
      return {AUTOD, DONE};
    case 2:
      return {DESC};
    case 3:
      return {INVEN};
    case 4:
      return {PRESENT, b(), MESSAGE, b(), DONE};
    case 5:
      return {AT, b(), GOTO, b(), DESC};
    case 6:
      return {CARRIED, b(), DROP, b(), OK};
    case 7:
      return {MESSAGE, b(), DONE};
    case 8:
      return {SYSMESS, b(), DONE};
    case 9:
      return {NOTZERO, b(), MESSAGE, b()};
    case 10:
      return {CHANCE, b(), MESSAGE, b()};
    case 11:
      return {AT, b(), ZERO, b(), SET, b(), MESSAGE, b(), DONE};
    case 12:
      return {EQ, b(), b(), PLUS, b(), b()};
    case 13:
      return {NOTCARR, b(), ABSENT, b(), CREATE, b(), OK};
    case 14:
      return {ISAT, b(), b(), PLACE, b(), b(), END};
    default:
      return {GOTO, b(), DESC};
  }
}

// The response table: entries for verbs and directions with an object's noun or any noun.
kit::Process ResponseTable(Sequence& random) {
  kit::Process table;
  for (int e = 0; e < kResponseEntries; ++e) {
    const int verb = random.Below(8) == 0 ? random.Between(2, 7) : 20 + random.Below(kVerbNumbers);
    const int noun = random.Below(3) == 0 ? 255 : 100 + random.Below(kNounNumbers);
    table.push_back({verb, noun, Condacts(random)});
  }
  return table;
}

// A process: mostly entries for any verb and any noun, as processes have.
kit::Process OtherProcess(Sequence& random) {
  kit::Process process;
  const int entries = random.Between(kProcessEntriesMin, kProcessEntriesMax);
  for (int e = 0; e < entries; ++e) {
    const int word = random.Below(4) == 0 ? 1 : 255;
    process.push_back({word, word, Condacts(random)});
  }
  return process;
}

}  // namespace

PawGame MaximalGame() {
  Sequence random(0x5A524E4Cu);
  PawGame game;
  game.tokens = Tokens();
  game.vocabulary = Vocabulary();
  for (int i = 0; i < kTableCount; ++i) {
    kit::Location location{Packed(LocationText(random)), {}};
    const int exits = random.Between(1, 3);
    for (int x = 0; x < exits; ++x) {
      location.exits.push_back({random.Between(2, 7), random.Below(kTableCount)});
    }
    game.locations.push_back(location);
    game.messages.push_back(Packed(MessageText(random)));
    game.system_messages.push_back(Packed(Capitalised(SystemMessageText(random))));
    game.objects.push_back({Packed(ObjectName(random)), 100 + random.Below(kNounNumbers),
                            random.Below(5) == 0 ? 255 : 2 + random.Below(kAdjectiveNumbers),
                            random.Below(kTableCount), random.Below(256)});
  }
  game.processes.push_back(ResponseTable(random));
  for (int p = 1; p < kProcessCount; ++p) game.processes.push_back(OtherProcess(random));
  return game;
}

Spectrum WorstCaseImage() {
  using kit::Dpoke;
  using kit::Poke;
  Spectrum image;
  constexpr std::int32_t kEntrySize = 7;
  constexpr std::int32_t kVocabulary = 0x5C00;  // the first address a .SNA or .SP loads
  constexpr std::int32_t kSignature = 0x9437;
  constexpr std::int32_t kTokenTable = 0x9450;  // above the header's last byte, 0x944D
  constexpr std::int32_t kEmptyList = kTokenTable + 92;
  constexpr std::int32_t kProcessPointers = kEmptyList + 1;
  constexpr std::int32_t kFirstEntry = kProcessPointers + 2 * 255;
  constexpr std::int32_t kFixedAddresses = 0xFFD9;

  // Words of every type, numbered from 20 up: the entries below ask only for verbs and nouns
  // numbered 0 to 9, so every lookup walks the whole table and misses. The entry after the
  // last one is left 0, which ends the table just below the signature.
  int words = 0;
  for (std::int32_t entry = kVocabulary; entry + 2 * kEntrySize <= kSignature;
       entry += kEntrySize, ++words) {
    for (int i = 0; i < 5; ++i) Poke(image, entry + i, 255 - ('A' + (words + i) % 26));
    Poke(image, entry + 5, 20 + words % 236);
    Poke(image, entry + 6, words % 7);
  }

  Poke(image, kSignature, 16);
  Poke(image, 0x9448, 255);  // Numpro; the other counts stay 0
  Dpoke(image, 0x944C, kTokenTable);
  for (int code = 0; code < 92; ++code) Poke(image, kTokenTable + code, ('a' + code % 26) | 0x80);
  Poke(image, kEmptyList, 255);

  // Entries of verbs 2 to 9 (none a word, each looked up as a verb and then as a noun) and
  // nouns 0 and 2 to 9, all with the empty condact list: "7 5      " and a line end each.
  const std::array<int, 9> nouns = {0, 2, 3, 4, 5, 6, 7, 8, 9};
  int entries = 0;
  for (std::int32_t entry = kFirstEntry; entry + 4 < kFixedAddresses; entry += 4, ++entries) {
    Poke(image, entry, 2 + entries % 8);
    Poke(image, entry + 1, nouns[static_cast<std::size_t>(entries / 8 % 9)]);
    Dpoke(image, entry + 2, kEmptyList);
  }
  for (int p = 0; p < 255; ++p) Dpoke(image, kProcessPointers + 2 * p, kFirstEntry);

  Dpoke(image, 0xFFD9, kProcessPointers);
  for (std::int32_t pointer = 0xFFDB; pointer <= 0xFFEB; pointer += 2) {
    Dpoke(image, pointer, kEmptyList);
  }
  Dpoke(image, 0xFFE5, kVocabulary);
  return image;
}

Spectrum WorstTextsImage() {
  using kit::Dpoke;
  using kit::Poke;
  Spectrum image;
  constexpr std::int32_t kTokenTable = 0x5C00;
  constexpr std::int32_t kPointers = 0x9450;  // above the header's last byte, 0x944D
  constexpr std::int32_t kText = kPointers + 2 * 255;
  constexpr std::int32_t kTextLength = 4000;
  constexpr std::int32_t kNowhere = 0x5B00;  // never loaded: every byte there reads 0

  Poke(image, kSignatureAddress, kSignature);
  for (std::int32_t count = 0x9444; count <= 0x9447; ++count) Poke(image, count, 255);
  Dpoke(image, 0x944C, kTokenTable);
  for (int code = 0; code < 92; ++code) Poke(image, kTokenTable + code, ('a' + code % 26) | 0x80);
  for (int k = 0; k < 255; ++k) Dpoke(image, kPointers + 2 * k, kText);
  for (int i = 0; i < kTextLength; ++i) Poke(image, kText + i, 255 - (164 + i % 92));
  Poke(image, kText + kTextLength, 0xE0);

  // Offpro, Offobj, Offloc, Offmsg, Offsys, Offcon, Offvoc, Offlobj, Offwobj, Offxobj.
  const std::array<std::int32_t, 10> tables = {kNowhere, kPointers, kPointers, kPointers, kPointers,
                                               kNowhere, kNowhere,  kNowhere,  kNowhere,  kNowhere};
  for (std::size_t i = 0; i < tables.size(); ++i) {
    Dpoke(image, 0xFFD9 + 2 * static_cast<std::int32_t>(i), tables[i]);
  }
  return image;
}

std::uint64_t ListToNowhere(const Database& database) {
  DiscardOut fout;
  DiscardOut con;
  WriteListing(database, "GAME.SNA", true, fout, con);
  fout.Flush();
  con.Flush();
  return fout.Bytes();
}

}  // namespace zarnel::bench
