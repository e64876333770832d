// Where the records of an archive run go. Each output of the run (JSON Lines, an SQLite
// database) is a sink: it is handed every record in the order of the paths, on the one thread
// that writes, and then finished.
//
//   JsonLinesSink lines(out, "standard output");
//   for (const Record& record : records) if (!lines.Add(record)) return lines.failure().status;
//   if (!lines.Finish()) ...
#pragma once

#include <string>

#include "export/archive/record.h"
#include "export/snapshot_check.h"

namespace zarnel::exporter::archive {

class ArchiveSink {
 public:
  virtual ~ArchiveSink() = default;

  // Takes the next record. False once the sink has failed: failure() says why, and no more
  // records come.
  virtual bool Add(const Record& record) = 0;
  // Completes the output once every record is in. False when that failed.
  virtual bool Finish() = 0;
  // What failed: 74 and "NAME: write failed: REASON" for a failed write, 70 for a fault of the
  // program.
  virtual Failure failure() const = 0;
  // Whether Add looks at a game's document, and at its image (through a Database). A record
  // keeps only what the run's sink looks at: without the document, its fingerprint.
  virtual bool WantsDocument() const { return false; }
  virtual bool WantsImage() const { return true; }
};

}  // namespace zarnel::exporter::archive
