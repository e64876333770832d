// General data: the five counts and the six default colours.
#pragma once

#include "listing/listing.h"

namespace zarnel {

void WriteGeneralData(const Listing& listing);

}  // namespace zarnel
