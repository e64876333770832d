// The per-object tables: the words that name an object, where it starts, its weight and flags.
#pragma once

#include <string>
#include <string_view>

#include "listing/listing.h"
#include "listing/vocabulary.h"

namespace zarnel {

// when_true if flag is set, else when_false, cut to 255 characters.
std::string Select(bool flag, std::string_view when_true, std::string_view when_false);

void WriteObjectWords(Listing& listing, const Vocabulary& vocabulary);
void WriteInitiallyAt(Listing& listing);
void WriteObjectWeightAndType(Listing& listing);

}  // namespace zarnel
