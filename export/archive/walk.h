// The files of an archive run: the operands, and under each directory operand of a recursive
// run every file it holds, in the byte order of their paths, each file once.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "output/file_id.h"

namespace zarnel::exporter::archive {

// A path to read, or one that could not be looked at or listed: error holds the errno, and the
// path gets a record that says why.
struct Found {
  std::string path;
  int error = 0;
  std::optional<FileId> id;  // the file it names, links followed, when that could be told
};

// Each operand is a path to read, but with recursive a directory operand stands for the files
// beneath it: regular files and symbolic links to anything but a directory (a link to a
// directory is not followed; FIFOs, sockets and devices found in a directory are passed over,
// as reading one could wait for ever; a directory operand given as a link is walked). An entry
// that cannot be looked at, and a directory that cannot be listed, is found with its error.
// Paths are kept as found, never case-folded, and sorted by their bytes; a file found under two
// paths (t/a.sna and ./t/a.sna, or two hard links) is kept once, under the first. Paths may be
// longer than the system takes in one call.
std::vector<Found> FindFiles(std::span<const std::string> operands, bool recursive);

}  // namespace zarnel::exporter::archive
