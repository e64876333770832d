// The comparison of two databases, item by item: each difference is handed to a writer as it is
// found.
#pragma once

#include <cstdint>

#include "database/database.h"
#include "export/diff/differences.h"

namespace zarnel::exporter::diff {

// Hands every difference between the two databases to differences, in order, and returns how
// many it handed: none when the databases hold the same game, wherever their tables lie. Once
// the writer has stopped, the comparison ends soon after.
std::int64_t CompareDatabases(const Database& old_database, const Database& new_database,
                              Differences& differences);

}  // namespace zarnel::exporter::diff
