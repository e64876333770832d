// The database as one JSON document; export/json/zarnel-export.schema.json describes it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "database/checks.h"
#include "database/database.h"
#include "export/read/tape_blocks.h"
#include "output/out.h"
#include "snapshot/load.h"

namespace zarnel::exporter {

// The name of the container of one of zarnel's own formats: "sna", "sp" or "z80".
std::string_view ContainerName(SnapshotFormat format);

// The snapshot a document is made from: its name as typed, its container ("sna", "szx", "tzx",
// ...) and, for a tape, its blocks.
struct SnapshotName {
  SnapshotName(std::string_view snapshot_name, SnapshotFormat format)
      : name(snapshot_name), container(ContainerName(format)) {}
  SnapshotName(std::string_view snapshot_name, std::string_view snapshot_container,
               std::span<const read::TapeBlock> tape_blocks = {})
      : name(snapshot_name), container(snapshot_container), blocks(tape_blocks) {}

  std::string_view name;
  std::string_view container;
  std::span<const read::TapeBlock> blocks;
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
// is, as soon as the member is written (a reader of out may look at it while the rest comes).
// Returns false when RapidJSON refused a value: a fault of the program, which no database gives
// cause for.
bool WriteJson(const Database& database, const SnapshotName& snapshot, Out& out,
               SnapshotMember* member = nullptr);
// The same, with the database's checks (CheckDatabase) already made.
bool WriteJson(const Database& database, const SnapshotName& snapshot, const Checks& checks,
               Out& out, SnapshotMember* member = nullptr);

}  // namespace zarnel::exporter
