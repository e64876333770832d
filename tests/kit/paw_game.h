// Test kit: lays out a PAW database in a 48K image from a readable description.
//
//   PawGame game;
//   game.vocabulary = {{"NORTH", 2, kVerb}, {"LAMP ", 3, kNoun}};
//   game.locations = {{"A dark room.", {{2, 1}}}, {"A cave.", {}}};
//   Spectrum image = Lay(game);
//
// Texts are given as their values, before the complement that stores them; a value from 164 up
// is a compression token code (see Token()). Lay() adds every end mark; a test that wants a
// damaged database pokes the image afterwards.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "snapshot/spectrum.h"

namespace zarnel::kit {

inline constexpr int kVerb = 0;
inline constexpr int kAdverb = 1;
inline constexpr int kNoun = 2;
inline constexpr int kAdjective = 3;
inline constexpr int kPreposition = 4;
inline constexpr int kConjunction = 5;
inline constexpr int kPronoun = 6;

struct Word {
  std::string text;  // five characters; a shorter text is filled with blanks
  int number = 0;
  int type = kVerb;
};

struct Exit {
  int word = 0;
  int destination = 0;
};

struct Location {
  std::string text;
  std::vector<Exit> exits;
};

struct Object {
  std::string name;
  int noun = 255;
  int adjective = 255;
  int initially_at = 252;
  int weight_and_type = 0;
};

// One process-table entry: verb and noun bytes and the condact bytes (opcodes with their
// parameters); Lay() ends the list with 255.
struct Entry {
  int verb = 0;
  int noun = 0;
  std::vector<std::uint8_t> condacts;
};
using Process = std::vector<Entry>;

struct Colours {
  int ink = 4;
  int paper = 0;
  int flash = 0;
  int bright = 1;
  int inverse = 0;
  int border = 0;
};

struct PawGame {
  Colours colours;
  std::vector<Word> vocabulary;
  std::vector<std::string> messages;
  std::vector<std::string> system_messages;
  std::vector<Location> locations;
  std::vector<Object> objects;
  std::vector<Process> processes;   // process 0 is the response table
  std::vector<std::string> tokens;  // the tokens of codes 164, 165, ... in order

  // Counts written to the header in place of the sizes above, for tests of odd headers.
  std::optional<int> numloc, numobj, nummsg, numsys, numpro;
  int signature = 16;
  // Where the database's tables start; they are laid one after the other from here.
  std::int32_t first_table = 0x9500;
};

// The text of one compression token code, to put inside a text.
inline std::string Token(int code) {
  return std::string(1, static_cast<char>(code));
}

// Packs a plain text with the tokens of codes 164, 165, ...: at each place the longest token
// that matches, if any, stands for its characters.
std::string Compress(const std::string& text, const std::vector<std::string>& tokens);

// Lays the game out; throws std::length_error if it does not fit below 0xFFD9.
Spectrum Lay(const PawGame& game);

// Writing single bytes and words into an image, for damaged databases.
void Poke(Spectrum& image, std::int32_t address, int byte);
void Dpoke(Spectrum& image, std::int32_t address, int word);

}  // namespace zarnel::kit
