/*
 * Builds games that are small in memory but long when listed, by repeating one message, one exit
 * or one process entry many times.
 */
#include "tests/kit/long_games.h"

#include <string>

#include "tests/kit/opcodes.h"

namespace zarnel::kit {

namespace {

constexpr int kCount = 40;             // messages, locations
constexpr int kTokensPerMessage = 40;  // of 100 characters each
constexpr int kExitsPerLocation = 160;

}  // namespace

PawGame LongMessagesGame() {
  PawGame game;
  game.tokens = {std::string(100, 'x')};
  std::string text;
  // A token takes one byte here but stands for 100 characters, so a message of 40 bytes expands to
  // 4,000.
  for (int i = 0; i < kTokensPerMessage; ++i) text += Token(164);
  game.messages.assign(kCount, text);
  return game;
}

PawGame LongConnectionsGame() {
  PawGame game;
  game.vocabulary = {{"NORTH", 2, kVerb}};
  game.locations.resize(kCount);
  for (Location& location : game.locations) location.exits.assign(kExitsPerLocation, {2, 1});
  return game;
}

PawGame LongProcessGame() {
  PawGame game;
  game.vocabulary = {{"LOOK", 20, kVerb}};
  std::vector<std::uint8_t> condacts;
  // Each PRESENT takes two bytes, opcode and parameter, so an entry holds 40 condact bytes.
  for (int i = 0; i < 20; ++i) condacts.insert(condacts.end(), {PRESENT, 4});
  game.processes = {Process(200, Entry{20, 255, condacts})};
  return game;
}

}  // namespace zarnel::kit
