// Whether an image that carries the signature byte holds a database a PAW game could have: a
// file of random bytes whose byte 0x9437 happens to be 16 fails most of these at once.
//
//   const Checks checks = CheckDatabase(database);
//   if (!Plausible(checks)) ...  // checks[i].detail says what failed first
//
// Nothing here changes what is read or written from the database; the checks only judge it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "database/database.h"

namespace zarnel {

struct Check {
  std::string_view name;  // "colours", "table_addresses", "counts", "text_end_marks", "opcodes"
  bool ok = true;
  std::string detail;  // what failed first; empty when the check holds
};

// In this order: the default colours are colours (ink, paper and border 0 to 7; flash, bright
// and inverse 0 or 1); every table address lies inside the image; every table a count indexes
// lies inside the image, and every address it holds too; every text has its end mark inside the
// image; every condact of every process table has an opcode of 107 or less.
using Checks = std::array<Check, 5>;
Checks CheckDatabase(const Database& database);

// The opcodes check alone, and the count of condacts it looked at: each position a list reaches
// once, and the condacts of one list up to the opcode it names, however many entries share the
// lists.
Check CheckOpcodes(const Database& database, std::int64_t* condacts_looked_at = nullptr);

// True when every check holds.
bool Plausible(const Checks& checks);

// For a search over many images, the checks in two steps, each judged no further than the first
// check that fails: those of the header alone (the colours and the table addresses), which need
// no database; and every check of the database.
bool HeaderPasses(const Header& header);
bool PassesEveryCheck(const Database& database);

}  // namespace zarnel
