// The head of the listing, and the progress line that names the snapshot.
#pragma once

#include <string_view>

#include "listing/section.h"

namespace zarnel {

// The listing's first empty line, the progress line "Analizando [" with the part of the name
// before its first full stop, and the four lines that name the snapshot and the program.
void WriteHead(const Listing& listing, std::string_view inputfilename);

}  // namespace zarnel
