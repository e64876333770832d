// The process tables, process 0 being the response table, with every condact by name.
#pragma once

#include "database/processes.h"
#include "listing/section.h"
#include "output/out.h"

namespace zarnel {

void WriteProcessTables(const Listing& listing);

// A condact by name, a blank and each parameter right-aligned in 3 columns, and the line end;
// an opcode without a record shows nothing.
void WriteCondactLine(Out& fout, const CondactLine& line);

}  // namespace zarnel
