#include "database/references.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "database/findings.h"
#include "tests/kit/opcodes.h"
#include "tests/kit/paw_game.h"

namespace zarnel {
namespace {

using namespace kit;  // the opcodes

constexpr CondactClass kCondition = CondactClass::kCondition;
constexpr CondactClass kAction = CondactClass::kAction;
// Opcodes the kit does not name.
constexpr std::uint8_t kAdject1 = 16;
constexpr std::uint8_t kNoun2 = 69;
constexpr std::uint8_t kMes = 77;

std::vector<Use> UsesOf(const References& references, ParameterKind kind, int number) {
  std::vector<Use> uses;
  for (const Use& use : references.UsesOf(kind, number)) uses.push_back(use);
  return uses;
}

// A message printed twice, a flag set in one entry and tested in another, an object swapped
// with itself, words named in conditions, and a process called from another.
PawGame TwoProcessesGame() {
  PawGame game;
  game.messages = {"a", "b", "c", "d", "e", "f"};
  game.processes = {{{20, 30, {PRESENT, 1, MESSAGE, 5, SET, 7, DONE}},
                     {21, 255, {ZERO, 7, kMes, 5, SWAP, 2, 2, kNoun2, 40, kAdject1, 41}}},
                    {{1, 1, {AT, 3, PROCESS, 2, MESSAGE, 5}}},
                    {}};
  return game;
}

TEST(References, EveryUseOfANumberByProcessEntryAndCondact) {
  const Spectrum image = Lay(TwoProcessesGame());
  const Database database(image);
  const References references = GatherReferences(database);
  EXPECT_EQ(UsesOf(references, ParameterKind::kMessage, 5),
            (std::vector<Use>{{0, 0, 1, MESSAGE, 0, kAction},
                              {0, 1, 1, kMes, 0, kAction},
                              {1, 0, 2, MESSAGE, 0, kAction}}));
  EXPECT_EQ(UsesOf(references, ParameterKind::kFlag, 7),
            (std::vector<Use>{{0, 0, 2, SET, 0, kAction}, {0, 1, 0, ZERO, 0, kCondition}}));
  EXPECT_EQ(UsesOf(references, ParameterKind::kObject, 2),
            (std::vector<Use>{{0, 1, 2, SWAP, 0, kAction}, {0, 1, 2, SWAP, 1, kAction}}));
  EXPECT_EQ(UsesOf(references, ParameterKind::kNounWord, 40),
            (std::vector<Use>{{0, 1, 3, kNoun2, 0, kCondition}}));
  EXPECT_EQ(UsesOf(references, ParameterKind::kAdjectiveWord, 41),
            (std::vector<Use>{{0, 1, 4, kAdject1, 0, kCondition}}));
  EXPECT_EQ(UsesOf(references, ParameterKind::kProcess, 2),
            (std::vector<Use>{{1, 0, 1, PROCESS, 0, kAction}}));
  EXPECT_EQ(UsesOf(references, ParameterKind::kLocation, 3),
            (std::vector<Use>{{1, 0, 0, AT, 0, kCondition}}));

  EXPECT_TRUE(references.Used(ParameterKind::kMessage, 5));
  EXPECT_TRUE(references.Used(ParameterKind::kFlag, 7));
  // A number of another kind is not a use: 7 is no message, 5 no flag, 40 no adjective.
  EXPECT_FALSE(references.Used(ParameterKind::kMessage, 7));
  EXPECT_FALSE(references.Used(ParameterKind::kFlag, 5));
  EXPECT_FALSE(references.Used(ParameterKind::kAdjectiveWord, 40));
  EXPECT_TRUE(UsesOf(references, ParameterKind::kMessage, 7).empty());
}

// The address of the condact list of entry e of process p.
std::int32_t ListOf(const Database& database, int p, int e) {
  int k = 0;
  for (const ProcessEntry entry : database.Process(p)) {
    if (k++ == e) return entry.condacts.address();
  }
  return 0;
}
std::int32_t EntryOf(const Database& database, int p, int e) {
  int k = 0;
  for (const ProcessEntry entry : database.Process(p)) {
    if (k++ == e) return entry.address;
  }
  return 0;
}

// Entries that share a list, and an entry whose list starts inside another's: each use is
// counted for every entry that reaches it, at its place in that entry's list.
TEST(References, SharedListsAreUsesOfEveryEntryThatReachesThem) {
  PawGame game;
  game.processes = {{{20, 30, {MESSAGE, 1, SET, 9, MESSAGE, 2}}, {21, 30, {}}, {22, 30, {}}},
                    {{23, 30, {}}}};
  Spectrum image = Lay(game);
  std::int32_t shared = 0;
  {
    const Database database(image);
    shared = ListOf(database, 0, 0);
    Dpoke(image, EntryOf(database, 0, 1) + 2, shared);      // the same list
    Dpoke(image, EntryOf(database, 0, 2) + 2, shared + 2);  // from SET 9 on
    Dpoke(image, EntryOf(database, 1, 0) + 2, shared + 4);  // from MESSAGE 2 on
  }
  const Database database(image);
  const References references = GatherReferences(database);
  EXPECT_EQ(UsesOf(references, ParameterKind::kMessage, 2),
            (std::vector<Use>{{0, 0, 2, MESSAGE, 0, kAction},
                              {0, 1, 2, MESSAGE, 0, kAction},
                              {0, 2, 1, MESSAGE, 0, kAction},
                              {1, 0, 0, MESSAGE, 0, kAction}}));
  EXPECT_EQ(
      UsesOf(references, ParameterKind::kFlag, 9),
      (std::vector<Use>{
          {0, 0, 1, SET, 0, kAction}, {0, 1, 1, SET, 0, kAction}, {0, 2, 0, SET, 0, kAction}}));
  EXPECT_EQ(UsesOf(references, ParameterKind::kMessage, 1),
            (std::vector<Use>{{0, 0, 0, MESSAGE, 0, kAction}, {0, 1, 0, MESSAGE, 0, kAction}}));
}

// Condacts no entry reaches name nothing; a list that runs to the top of the image without
// its end mark ends at the last condact that lies wholly inside it.
TEST(References, OnlyWhatAnEntryReachesIsAUse) {
  PawGame game;
  game.processes = {{{20, 30, {DONE}}}};
  Spectrum image = Lay(game);
  Poke(image, 0xF000, MESSAGE);  // lies in no list
  Poke(image, 0xF001, 4);
  Poke(image, 0xFFFD, MESSAGE);  // MESSAGE 6, then a MESSAGE cut off by the top of the image
  Poke(image, 0xFFFE, 6);
  Poke(image, 0xFFFF, MESSAGE);
  {
    const Database database(image);
    Dpoke(image, EntryOf(database, 0, 0) + 2, 0xFFFD);
  }
  const Database database(image);
  const References references = GatherReferences(database);
  EXPECT_FALSE(references.Used(ParameterKind::kMessage, 4));
  EXPECT_EQ(UsesOf(references, ParameterKind::kMessage, 6),
            (std::vector<Use>{{0, 0, 0, MESSAGE, 0, kAction}}));
  EXPECT_FALSE(references.Used(ParameterKind::kMessage, 0));
}

// Two lists of one-byte condacts, below the database's header and above its tables, that
// reach about 46,000 condacts together, more than 32,768, each with a MESSAGE at its end: the
// places kept for the condacts reached hold every one of them.
TEST(References, ListsThatFillTheImageKeepTheirCondactsApart) {
  PawGame game;
  game.processes = {{{20, 30, {DONE}}, {21, 30, {DONE}}}};
  Spectrum image = Lay(game);
  const auto fill = [&](std::int32_t first, std::int32_t message, int number) {
    for (std::int32_t at = first; at < message; ++at) Poke(image, at, DONE);
    Poke(image, message, MESSAGE);
    Poke(image, message + 1, number);
    Poke(image, message + 2, 255);
  };
  fill(0x4000, 0x93FE, 8);  // below the header at 0x9437
  fill(0xA000, 0xFFD5, 7);  // above the tables, below their addresses at 0xFFD9
  {
    const Database database(image);
    Dpoke(image, EntryOf(database, 0, 0) + 2, 0x4000);
    Dpoke(image, EntryOf(database, 0, 1) + 2, 0xA000);
  }
  const Database database(image);
  const References references = GatherReferences(database);
  EXPECT_EQ(UsesOf(references, ParameterKind::kMessage, 8),
            (std::vector<Use>{{0, 0, 0x93FE - 0x4000, MESSAGE, 0, kAction}}));
  EXPECT_EQ(UsesOf(references, ParameterKind::kMessage, 7),
            (std::vector<Use>{{0, 1, 0xFFD5 - 0xA000, MESSAGE, 0, kAction}}));
}

TEST(References, AnAtThenAGotoIsAMoveAndAGotoBeforeAnyAtLeadsFromAnywhere) {
  PawGame game;
  game.processes = {{{20, 30, {AT, 1, PRESENT, 0, GOTO, 2, DESC}},
                     {21, 31, {GOTO, 4, AT, 3}},
                     {22, 32, {AT, 5, MESSAGE, 0}},
                     {20, 30, {AT, 1, GOTO, 2}}}};
  const Spectrum image = Lay(game);
  const Database database(image);
  const References references = GatherReferences(database);
  EXPECT_EQ(references.moves(), (std::vector<Move>{{1, 2, 20, 30}}));
  EXPECT_TRUE(references.GoneToFromAnywhere(4));
  EXPECT_FALSE(references.GoneToFromAnywhere(2));
}

std::vector<Finding> FindingsOf(const PawGame& game) {
  const Spectrum image = Lay(game);
  const Database database(image);
  return Findings(database, GatherReferences(database));
}

TEST(Findings, UnreachableLocationsUnusedMessagesAndMissingLocations) {
  PawGame game;
  // 0 <-> 1 by the connections; 1 -> 2 by AT 1, GOTO 2; 3 -> 4 by a move from a location
  // never reached; 5 by a GOTO from anywhere; 1 has two exits to 9 and one to 200.
  game.locations = {{"0", {{2, 1}}}, {"1", {{3, 0}, {4, 9}, {5, 9}, {6, 200}}},
                    {"2", {}},       {"3", {}},
                    {"4", {}},       {"5", {}}};
  game.messages = {"0", "1", "2", "3"};
  game.objects = {{"a", 255, 255, 9},   {"b", 255, 255, 252}, {"c", 255, 255, 253},
                  {"d", 255, 255, 254}, {"e", 255, 255, 5},   {"f", 255, 255, 255}};
  game.processes = {{{20, 30, {AT, 1, GOTO, 2, MESSAGE, 1}},
                     {20, 31, {AT, 3, GOTO, 4}},
                     {20, 32, {GOTO, 5, kMes, 3}}}};
  const std::string missing = ", which the game does not have";
  EXPECT_EQ(FindingsOf(game),
            (std::vector<Finding>{
                {FindingKind::kUnreachableLocation, 3,
                 "no connection and no GOTO reaches it from location 0"},
                {FindingKind::kUnreachableLocation, 4,
                 "no connection and no GOTO reaches it from location 0"},
                {FindingKind::kUnusedMessage, 0, "no MESSAGE or MES prints it"},
                {FindingKind::kUnusedMessage, 2, "no MESSAGE or MES prints it"},
                {FindingKind::kExitToMissingLocation, 1, "an exit leads to location 9" + missing},
                {FindingKind::kExitToMissingLocation, 1, "an exit leads to location 200" + missing},
                {FindingKind::kObjectAtMissingLocation, 0, "starts at location 9" + missing},
                {FindingKind::kObjectAtMissingLocation, 5, "starts at location 255" + missing}}));
}

// Locations are numbered from 0: the count of locations is the first number the game lacks.
TEST(Findings, TheCountOfLocationsIsTheFirstMissingOne) {
  PawGame game;
  game.locations = {{"0", {{2, 1}, {3, 2}}}, {"1", {{3, 0}}}};
  game.objects = {{"a", 255, 255, 1}, {"b", 255, 255, 2}};
  const std::string missing = ", which the game does not have";
  EXPECT_EQ(FindingsOf(game),
            (std::vector<Finding>{
                {FindingKind::kExitToMissingLocation, 0, "an exit leads to location 2" + missing},
                {FindingKind::kObjectAtMissingLocation, 1, "starts at location 2" + missing}}));
}

TEST(Findings, AGameWithoutLocationsHasNoneUnreachable) {
  EXPECT_TRUE(FindingsOf(PawGame{}).empty());
}

}  // namespace
}  // namespace zarnel
