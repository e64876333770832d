// "The Lighthouse": six locations on a rocky coast, a lamp to light and a door to open.
#include "tests/demo/demo_game.h"

#include <cstdint>
#include <string>
#include <vector>

#include "tests/kit/opcodes.h"

namespace zarnel::kit {

namespace {

// Word numbers. Directions are nouns below 20, which PAW also takes as verbs.
enum WordNumber : int {
  kNorth = 2,
  kSouth = 3,
  kEast = 4,
  kWest = 5,
  kUp = 10,
  kDown = 11,
  kGet = 20,
  kDrop = 21,
  kLook = 24,
  kInven = 25,
  kQuit = 26,
  kOpen = 30,
  kLight = 32,
  kWear = 34,
  kRead = 35,
  kScore = 36,
  kLamp = 50,
  kKey = 51,
  kDoor = 52,
  kBook = 53,
  kCoat = 54,
  kOil = 55,
  // Adjectives are numbered apart from nouns, so 2 is both NORTH and BRASS. The word type stored
  // beside the number in the vocabulary tells them apart.
  kBrass = 2,
  kRusty = 4,
  kOld = 5,
  // Takes the place of a noun in entries that accept whatever noun is typed, and of the adjective
  // for objects that have none.
  kAny = 255,
};

// The lamp's flag, and the flag that says the door is open.
constexpr int kLampLit = 20;
constexpr int kDoorOpen = 21;

// The same list goes into the game and into each Compress() call below, so the texts are packed
// with the tokens the database carries.
const std::vector<std::string> kTokens = {
    "the ", "You ", "ing ", "and ", "is ", "are ", "You", "The ", "ou", "th", "er", "in",
    "an",   "re",   "on",   "at",   "en",  "nd",   "ed",  "es",   "or", "st", "to", "ar",
    "ll",   "of ",  "e ",   "s ",   "t ",  "d ",   "n ",  "y ",   "r ", "a ", "o",  "ea",
    "ho",   "ck",   "gh",   "ur",   "ow",  "it",   "al",  "ro",   "le", "se", "ve", "ne",
    "ig",   "li",   "de",   "wa",   "ra",  "ri",   "co",  "ha",   "ca", "ma", "lo", "di",
    "si",   "ne ",  "ta",   "el",   "ch",  "sh",   "ss",  "ee",   "oo", "ut", "ke", "ly ",
    "un",   "pe",   "ab",   "be",   "ac",  "wi",   "ad",  "us",   "om", "am", "ge", "fo",
    "ap",   "il",   "ir",   "ul",   "ot",  "up",   "ce",  "!\r"};

}  // namespace

// The tables refer to each other by position, counted from 0: MESSAGE 2 is the third message, and
// an exit to 3 leads to the fourth location. Inserting an entry anywhere but at the end shifts the
// numbers used in the exits, objects and processes.
PawGame DemoGame() {
  PawGame game;
  game.colours = {7, 1, 0, 1, 0, 1};
  game.tokens = kTokens;
  // Words with the same number are synonyms: TAKE and GET both give 20, so one response entry
  // serves both. Shorter words are padded with spaces to five characters.
  game.vocabulary = {
      {"NORTH", kNorth, kNoun},      {"N    ", kNorth, kNoun},      {"SOUTH", kSouth, kNoun},
      {"S    ", kSouth, kNoun},      {"EAST ", kEast, kNoun},       {"WEST ", kWest, kNoun},
      {"UP   ", kUp, kNoun},         {"DOWN ", kDown, kNoun},       {"GET  ", kGet, kVerb},
      {"TAKE ", kGet, kVerb},        {"DROP ", kDrop, kVerb},       {"LOOK ", kLook, kVerb},
      {"L    ", kLook, kVerb},       {"INVEN", kInven, kVerb},      {"I    ", kInven, kVerb},
      {"QUIT ", kQuit, kVerb},       {"OPEN ", kOpen, kVerb},       {"LIGHT", kLight, kVerb},
      {"WEAR ", kWear, kVerb},       {"READ ", kRead, kVerb},       {"SCORE", kScore, kVerb},
      {"LAMP ", kLamp, kNoun},       {"KEY  ", kKey, kNoun},        {"DOOR ", kDoor, kNoun},
      {"BOOK ", kBook, kNoun},       {"COAT ", kCoat, kNoun},       {"OIL  ", kOil, kNoun},
      {"BRASS", kBrass, kAdjective}, {"RUSTY", kRusty, kAdjective}, {"OLD  ", kOld, kAdjective},
      {"QUICK", 2, kAdverb},         {"WITH ", 2, kPreposition},    {"AND  ", 2, kConjunction},
      {"IT   ", 2, kPronoun}};
  game.messages = {
      Compress("The door is locked.", kTokens),
      Compress("With a click the rusty key turns and the door swings open.", kTokens),
      Compress("The lamp flares into life, throwing light across the sea.", kTokens),
      Compress("The book reads: \"Keep the light burning.\"", kTokens),
      Compress("A ship passes safely in the night. You have done it!", kTokens),
  };
  // The last text gets its byte 7 after Compress() has run, so that byte is stored as it is.
  game.system_messages = {
      Compress("Everything is dark. You can't see a thing.", kTokens),
      Compress("You can also see:", kTokens),
      Compress("What now?", kTokens),
      Compress("You can't go that way.", kTokens),
      Compress("OK.", kTokens),
      Compress("You are carrying:", kTokens),
      Compress("Nothing at all.", kTokens),
      Compress("Do you want to try again? ^", kTokens) + std::string(1, '\x07'),
  };
  // Each exit is a direction and the location it leads to. The way to the lamp room is 0, 1, 3, 4,
  // 5, with location 2 as a side branch to the east of the beach.
  game.locations = {
      {Compress("You are on a shingle beach. Waves break on the rocks.", kTokens),
       {{kNorth, 1}, {kEast, 2}}},
      {Compress("A cliff path climbs between gorse and heather.", kTokens),
       {{kSouth, 0}, {kUp, 3}}},
      {Compress("Rock pools. The tide is coming in.", kTokens), {{kWest, 0}}},
      {Compress("You stand before the lighthouse. Its door is painted red.", kTokens),
       {{kDown, 1}, {kNorth, 4}}},
      {Compress("The base of the tower. A spiral stair leads up.", kTokens),
       {{kSouth, 3}, {kUp, 5}}},
      {Compress("The lamp room. Far below, the sea heaves in the dark.\r", kTokens), {{kDown, 4}}},
  };
  // After the text come the noun, the adjective, the starting location, and the weight and type.
  // The two lamps share noun and adjective, because SWAP 0 5 puts the lit one in the place of the
  // other.
  game.objects = {
      {Compress("a brass lamp", kTokens), kLamp, kBrass, 5, 3},
      {Compress("a rusty key", kTokens), kKey, kRusty, 2, 1},
      {Compress("an old book", kTokens), kBook, kOld, 4, 0x42},
      {Compress("an oilskin coat", kTokens), kCoat, kAny, 253, 0x82},
      {Compress("a can of oil", kTokens), kOil, kAny, 254, 2},
      {Compress("a lit lamp", kTokens), kLamp, kBrass, 252, 3},
  };
  // The condacts of an entry run in order until a condition fails, and then the next matching
  // entry is tried, so the order of entries counts. OPEN DOOR at location 3 with the key carried
  // and flag 21 at 0 prints message 1, sets the flag and ends at DONE; without the key, the first
  // entry stops at CARRIED and the second prints message 0. NORTH is held back at location 3 while
  // flag 21 is 0. Flag 30 gains 50 when the lamp is lit, and process 1 then makes it 100.
  game.processes = {
      // The response table.
      {
          {kOpen, kDoor, {AT, 3, ZERO, kDoorOpen, CARRIED, 1, MESSAGE, 1, SET, kDoorOpen, DONE}},
          {kOpen, kDoor, {AT, 3, MESSAGE, 0, DONE}},
          {kNorth, kAny, {AT, 3, ZERO, kDoorOpen, MESSAGE, 0, DONE}},
          {kLight,
           kLamp,
           {AT, 5, CARRIED, 0, CARRIED, 4, SWAP, 0, 5, MESSAGE, 2, PLUS, 30, 50, SET, kLampLit,
            DONE}},
          {kRead, kBook, {PRESENT, 2, MESSAGE, 3, DONE}},
          {kWear, kCoat, {WEAR, 3, OK}},
          {kGet, kAny, {AUTOG, DONE}},
          {kDrop, kAny, {AUTOD, DONE}},
          {kLook, kAny, {DESC}},
          {kInven, kAny, {INVEN}},
          {kScore, kAny, {SCORE, TURNS, DONE}},
          {kQuit, kAny, {QUIT, END}},
      },
      // Process 1: after each description.
      {
          {1, 1, {AT, 5, NOTZERO, kLampLit, MESSAGE, 4, LET, 30, 100, SCORE, END}},
          {1, 1, {LISTOBJ}},
      },
      // Process 2: every turn.
      {
          {1, 1, {ABSENT, 3, AT, 0, CHANCE, 10, SYSMESS, 0}},
          {1, 1, {NOTCARR, 0, EQ, 30, 100, PLACE, 4, 5, PROCESS, 1}},
          {1, 1, {}},
      },
  };
  return game;
}

}  // namespace zarnel::kit
