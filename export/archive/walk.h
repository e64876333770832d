// The files of an archive run: the operands, and under each directory operand of a recursive
// run every file it holds, in the byte order of their paths.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace zarnel::exporter::archive {

// A path to read, or a directory that could not be listed (error holds its errno).
struct Found {
  std::string path;
  int error = 0;
};

// Each operand is a path to read, but with recursive a directory operand stands for the files
// beneath it: regular files and symbolic links to anything but a directory (a link to a
// directory is not followed; FIFOs, sockets and devices found in a directory are passed over,
// as reading one could wait for ever; a directory operand given as a link is walked). Paths are
// kept as found, never case-folded, sorted by their bytes, each once.
std::vector<Found> FindFiles(std::span<const std::string> operands, bool recursive);

}  // namespace zarnel::exporter::archive
