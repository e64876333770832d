// The per-object sections: the words that name an object, where it starts, its weight and
// flags.
#pragma once

#include <string_view>

#include "listing/section.h"

namespace zarnel {

// when_true if flag is set, else when_false, cut to 255 characters.
std::string_view Select(bool flag, std::string_view when_true, std::string_view when_false);

void WriteObjectWords(const Listing& listing);
void WriteInitiallyAt(const Listing& listing);
void WriteObjectWeightAndType(const Listing& listing);

}  // namespace zarnel
