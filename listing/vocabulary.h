// The Vocabulary section: one line per entry, the word, its number and its type.
#pragma once

#include "listing/section.h"

namespace zarnel {

void WriteVocabulary(const Listing& listing);

}  // namespace zarnel
