// The database as one JSON document; export/json/zarnel-export.schema.json describes it.
#pragma once

#include <cstdint>
#include <string_view>

#include "database/checks.h"
#include "database/database.h"
#include "output/out.h"
#include "snapshot/load.h"

namespace zarnel::exporter {

// The snapshot a document is made from: its name as typed and its format.
struct SnapshotName {
  std::string_view name;
  SnapshotFormat format;
};

// Where the snapshot member lies in a document, in bytes from the document's start: from the
// comma before its key up to and including its closing brace. The document without these
// bytes is the document without its snapshot member, as the .SNA, .SP and .Z80 of one game
// share it.
struct SnapshotMember {
  std::uint64_t begin = 0;
  std::uint64_t end = 0;
};

// Writes the document of the database into out, on one line ended by a line feed, streaming,
// and stops early once a write of out has failed; with member, says where its snapshot member
// is. Returns false when RapidJSON refused a value: a fault of the program, which no database
// gives cause for.
bool WriteJson(const Database& database, const SnapshotName& snapshot, Out& out,
               SnapshotMember* member = nullptr);
// The same, with the database's checks (CheckDatabase) already made.
bool WriteJson(const Database& database, const SnapshotName& snapshot, const Checks& checks,
               Out& out, SnapshotMember* member = nullptr);

}  // namespace zarnel::exporter
