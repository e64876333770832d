// Test kit: the opcodes of the condacts that the kit's games use, for readable process
// tables. Typed from the condact table by hand, not taken from the code under test.
#pragma once

#include <cstdint>

namespace zarnel::kit {

enum Op : std::uint8_t {
  AT = 0,
  PRESENT = 4,
  ABSENT = 5,
  CARRIED = 8,
  NOTCARR = 9,
  CHANCE = 10,
  ZERO = 11,
  NOTZERO = 12,
  EQ = 13,
  INVEN = 18,
  DESC = 19,
  QUIT = 20,
  END = 21,
  DONE = 22,
  OK = 23,
  TURNS = 27,
  SCORE = 28,
  AUTOG = 31,
  AUTOD = 32,
  GOTO = 37,
  MESSAGE = 38,
  DROP = 41,
  WEAR = 42,
  CREATE = 44,
  SWAP = 45,
  PLACE = 46,
  SET = 47,
  PLUS = 49,
  LET = 51,
  SYSMESS = 54,
  ISAT = 55,
  LISTOBJ = 60,
  NOUN2 = 69,
  PROCESS = 75,
};

}  // namespace zarnel::kit
