// The process tables, process 0 being the response table, with every condact by name.
#pragma once

#include "listing/section.h"

namespace zarnel {

void WriteProcessTables(const Listing& listing);

}  // namespace zarnel
