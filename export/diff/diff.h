// The differences between two databases, written as text that reads like a unified diff of
// their listings, item by item, or as a JSON document (export/diff/zarnel-export-diff.schema.json
// describes it).
#pragma once

#include <cstdint>

#include "database/database.h"
#include "export/json/json.h"
#include "output/out.h"

namespace zarnel::exporter {

struct DiffResult {
  std::int64_t differences = 0;
  bool taken = true;  // false when the JSON writer refused a value
};

// Writes every difference from old_database to new_database into out, as JSON or as text (none
// at all when there is no difference), and stops early once a write of out has failed.
DiffResult WriteDiff(const Database& old_database, const SnapshotName& old_name,
                     const Database& new_database, const SnapshotName& new_name, bool json,
                     Out& out);

}  // namespace zarnel::exporter
