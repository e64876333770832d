// General data: the five counts and the six default colours.
#pragma once

#include "listing/section.h"

namespace zarnel {

void WriteGeneralData(const Listing& listing);

}  // namespace zarnel
