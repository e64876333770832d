// The formats of zarnel-export, written from the database into one stream.
#pragma once

#include <string_view>

#include "database/database.h"
#include "export/json/json.h"
#include "export/options.h"
#include "output/out.h"
#include "snapshot/load.h"

namespace zarnel::exporter {

// Writes the database in the format the options ask for into out: zarnel's listing (its -A
// listing with tokens) with the head naming the snapshot as typed, the JSON document, the
// map, or the page. A failed write of out ends the work early, and is for the caller to see.
// Returns false when the JSON writer refused a value.
bool WriteFormat(const Database& database, const Options& options, const SnapshotName& snapshot,
                 Out& out);
// The same for a snapshot of one of zarnel's own formats, named as the options name it.
bool WriteFormat(const Database& database, const Options& options, SnapshotFormat kind, Out& out);

}  // namespace zarnel::exporter
