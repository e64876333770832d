// The listing of a PAW database: every section, written from the database into the listing,
// with one progress line each on standard output.
#pragma once

#include <string_view>

#include "database/database.h"
#include "output/out.h"

namespace zarnel {

// The version of the program, in its banner and in the head of every listing.
inline constexpr std::string_view kVersion = "0.2 Beta";

// Writes the whole listing, in order: its head, then the sections from General data to the
// process tables, and Compression data last when abrevon is set. Once a write of the listing
// has failed, no further section runs and no further progress line is written.
void WriteListing(const Database& database, std::string_view inputfilename, bool abrevon, Out& fout,
                  Out& con);

}  // namespace zarnel
