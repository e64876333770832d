// Connections: the exits of every location.
#pragma once

#include "listing/listing.h"

namespace zarnel {

void WriteConnections(const Listing& listing);

}  // namespace zarnel
