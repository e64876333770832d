// Connections: the exits of every location.
#pragma once

#include "listing/listing.h"
#include "listing/vocabulary.h"

namespace zarnel {

void WriteConnections(Listing& listing, const Vocabulary& vocabulary);

}  // namespace zarnel
