// The command line of zarnel-export:
//   zarnel-export [--format=json|dot|html|listing] [--output=FILE | -o FILE] [--tokens] [--force]
//                 SNAPSHOT
//   zarnel-export --format=jsonl|sqlite [-r] [-j N] [-o FILE] PATH...
//   zarnel-export --format=site [-r] [-j N] -o DIR PATH...
//   zarnel-export --diff [--format=json] [-o FILE] OLD NEW
//   zarnel-export --format=po [--translation=OTHER] [-o FILE] SNAPSHOT
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "output/out.h"

namespace zarnel::exporter {

// The name the program's messages start with.
inline constexpr std::string_view kProgram = "zarnel-export";

enum class Format { kListing, kJson, kDot, kHtml, kJsonLines, kSqlite, kSite, kPo };

// The formats of an archive run, which reads many files.
inline bool IsArchive(Format format) {
  return format == Format::kJsonLines || format == Format::kSqlite || format == Format::kSite;
}

struct Options {
  Format format = Format::kListing;
  std::string output;                 // empty when not given, or "-", for standard output
  bool tokens = false;                // the listing's Compression data section
  bool force = false;                 // write an image whose checks fail, as any other
  std::string snapshot;               // the one snapshot of a single-file run
  std::vector<std::string> operands;  // every path named, in the order given
  bool recursive = false;             // an archive run walks the directories named
  unsigned threads = 0;               // of an archive run; 0 for one per core
  bool diff = false;                  // compare two snapshots, operands[0] and operands[1]
  std::string translation;            // the PO's msgstr from this snapshot's texts; empty if none
};

enum class Request {
  kExport,   // options hold what to do
  kHelp,     // --help
  kVersion,  // --version
  kMistake,  // the command line is wrong: error says how
};

struct CommandLine {
  Request request = Request::kExport;
  Options options;
  std::string error;
};

// Reads the arguments (the program name not among them), in the way of getopt_long: options
// and the snapshot in any order, "--" ending the options, a long option's value after "=" or
// as the next argument, unique abbreviations of long options. The first --help, --version or
// mistake ends the reading.
CommandLine ParseCommandLine(std::span<const std::string> arguments);

// The text of --help and of --version.
void WriteHelp(Out& out);
void WriteVersion(Out& out);

}  // namespace zarnel::exporter
