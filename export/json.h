// The database as one JSON document; export/zarnel-export.schema.json describes it.
#pragma once

#include <string_view>

#include "database/database.h"
#include "output/out.h"
#include "snapshot/load.h"

namespace zarnel::exporter {

// The snapshot a document is made from: its name as typed and its format.
struct SnapshotName {
  std::string_view name;
  SnapshotFormat format;
};

// Writes the document of the database into out, on one line ended by a line feed, streaming,
// and stops early once a write of out has failed. Returns false when RapidJSON refused a value:
// a fault of the program, which no database gives cause for.
bool WriteJson(const Database& database, const SnapshotName& snapshot, Out& out);

// The same document without its snapshot member and its line feed, as the .SNA, .SP and .Z80
// of one game share it.
bool WriteJsonWithoutSnapshot(const Database& database, Out& out);

}  // namespace zarnel::exporter
