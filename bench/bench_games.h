// The games the benchmarks list: a maximal game, and a crafted image that makes every word
// lookup as costly as a snapshot can; and the listing they all time.
#pragma once

#include <cstdint>

#include "database/database.h"
#include "snapshot/spectrum.h"
#include "tests/kit/paw_game.h"

namespace zarnel::bench {

// A game as large as a 48K PAW database gets: 255 locations with exits, 255 objects, 255
// messages, 255 system messages and 255 processes, 314 vocabulary words and 1,347 process
// entries with lists of one to four condacts, every text packed with the 92 compression
// tokens; it leaves about 200 of the 27,353 bytes from 0x9500 to 0xFFD9 free. The same every
// time: it is made by a fixed pseudo-random sequence, not by the clock.
kit::PawGame MaximalGame();

// The crafted worst case for the word lookup. The vocabulary fills the image from 0x5C00, the
// first address a raw snapshot loads, up to the header at 0x9437: 2,054 words, none of which
// any lookup asks for. Above the header, one process table of 6,731 single-digit entries with
// empty condact lists runs up to the fixed addresses at 0xFFD9, and all 255 process pointers
// lead to it. Each 10-byte line of its listing looks up three words, and every lookup misses.
Spectrum WorstCaseImage();

// The crafted worst case for the texts: every token is one character, and all 255 entries of
// each of the four text tables are one text of 4,000 token codes, so that every value of every
// text is looked up and written as a single byte of listing.
Spectrum WorstTextsImage();

// The whole listing of the database, -A included, written to streams that throw it away, the
// progress lines too; returns the listing's length in bytes.
std::uint64_t ListToNowhere(const Database& database);

}  // namespace zarnel::bench
