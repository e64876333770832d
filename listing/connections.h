// Connections: the exits of every location.
#pragma once

#include "listing/section.h"

namespace zarnel {

void WriteConnections(const Listing& listing);

}  // namespace zarnel
