// Connections: the exits of every location.
#pragma once

#include "listing/listing.h"

namespace zarnel {

// The word an exit's line shows: its word number as a verb, else as a noun; no word when the
// vocabulary has neither (the line then shows the number).
Word ExitWord(const Vocabulary& vocabulary, int number);

void WriteConnections(const Listing& listing);

}  // namespace zarnel
