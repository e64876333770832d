// The site's index.html: every game with its counts and the files that hold it, then every file
// with its size, hashes, status and checks, each table sortable by a column and filtered by a
// box through the page's small script, and whole without it.
#pragma once

#include "export/site/collection.h"
#include "output/out.h"

namespace zarnel::exporter::site {

// Writes the index into out; a failed write of out is for the caller to see.
void WriteIndex(const Collection& collection, Out& out);

}  // namespace zarnel::exporter::site
