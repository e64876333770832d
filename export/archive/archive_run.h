// An archive run of zarnel-export: many snapshots, or the files beneath directories, read once
// each on several threads, into JSON Lines or an SQLite database.
#pragma once

#include <string>
#include <vector>

#include "output/out.h"

namespace zarnel::exporter::archive {

struct ArchiveOptions {
  bool sqlite = false;     // an SQLite database, else JSON Lines
  bool site = false;       // a static site in the folder output, else JSON Lines
  std::string output;      // the file; empty, or "-", for standard output (JSON Lines only)
  bool recursive = false;  // a directory operand stands for the files beneath it
  unsigned threads = 1;    // files read at the same time
  bool force = false;      // the document of a game whose checks fail too
  std::vector<std::string> operands;
};

// Runs the archive: every file gets its record, in the byte order of the paths, the same
// whatever the number of threads. Progress goes to standard_error when on_terminal, and the
// summary line always. Returns 0 when every file was read, 66 when one could not be (all the
// others still done), 74 at once when a write failed, 73 when the output cannot be created or
// is one of the files to read (then before anything is written).
int RunArchive(const ArchiveOptions& options, Out& standard_output, Out& standard_error,
               bool on_terminal);

}  // namespace zarnel::exporter::archive
