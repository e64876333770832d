// The process tables, process 0 being the response table, with every condact by name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "listing/listing.h"

namespace zarnel {

// text followed by blanks up to width; a longer text comes back whole.
std::string Justify(std::string_view text, int width);
// The plain decimal text of n.
std::string Inttostr(std::int64_t n);

// The words the verb and noun columns of an entry show: the verb byte as a verb, else, for a
// byte up to 19 other than 1, as a noun; the noun byte as a noun. No word when the vocabulary
// has none (the columns then show the byte, or the mark of 1 and 255).
Word VerbColumnWord(const Vocabulary& vocabulary, int verb);
Word NounColumnWord(const Vocabulary& vocabulary, int noun);

void WriteProcessTables(const Listing& listing);

}  // namespace zarnel
