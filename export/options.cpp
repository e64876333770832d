/*
 * Turns the arguments of a run into one CommandLine: checked options, a request for help or the
 * version, or a mistake with its message. ParseCommandLine lets getopt_long find the options one
 * by one and hands each to TakeOption, which stores it or ends the reading. What is left over
 * becomes the operands, and only then does Checked test which options go together, since they may
 * come in any order. getopt_long reports through the process-wide optarg, optopt and optind, so
 * two readings must not run at the same time.
 */
#include "export/options.h"

#include <getopt.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "driver/quote.h"
#include "listing/listing.h"

namespace zarnel::exporter {

namespace {

// A letter followed by ':' takes a value. F, D and T are left out on purpose of this table: they
// are only the codes of long options.
constexpr char kShortOptions[] = ":f:o:trj:hV";  // ':' first: a missing value returns ':'
// The last field is what getopt_long returns, so a long option with a short twin shares its case
// in TakeOption. The row of nulls ends the table and has to stay last. Unambiguous beginnings of a
// name are accepted too: --out=x is read as --output=x.
constexpr option kLongOptions[] = {
    {"format", required_argument, nullptr, 'f'},
    {"output", required_argument, nullptr, 'o'},
    {"tokens", no_argument, nullptr, 't'},
    {"recursive", no_argument, nullptr, 'r'},
    {"jobs", required_argument, nullptr, 'j'},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {"force", no_argument, nullptr, 'F'},
    {"diff", no_argument, nullptr, 'D'},
    {"translation", required_argument, nullptr, 'T'},
    {nullptr, 0, nullptr, 0},
};

// More threads than this would only cost memory.
constexpr unsigned long kMostThreads = 1024;

// The name has to match exactly, capitals included: "JSON" is refused. On false, format keeps the
// value it had.
bool ParseFormat(std::string_view name, Format& format) {
  if (name == "listing") {
    format = Format::kListing;
  } else if (name == "json") {
    format = Format::kJson;
  } else if (name == "dot") {
    format = Format::kDot;
  } else if (name == "html") {
    format = Format::kHtml;
  } else if (name == "jsonl") {
    format = Format::kJsonLines;
  } else if (name == "sqlite") {
    format = Format::kSqlite;
  } else if (name == "site") {
    format = Format::kSite;
  } else if (name == "po") {
    format = Format::kPo;
  } else {
    return false;
  }
  return true;
}

// Starts from a fresh CommandLine, so options already read are dropped from the result.
CommandLine Mistake(std::string error) {
  CommandLine line;
  line.request = Request::kMistake;
  line.error = std::move(error);
  return line;
}

// The option as it was written: "--name" of a long one (without any "=value"), "-c" of a short
// one.
std::string Written(const char* argument, int option) {
  // For "--output" without its value the result is "--output"; for "-tj" without a number, option
  // is 'j' and the result "-j", not the whole cluster. Where there is no '=', find gives npos and
  // substr keeps the whole text.
  const std::string_view text = argument != nullptr ? argument : "";
  if (text.starts_with("--")) return std::string(text.substr(0, text.find('=')));
  return std::string("-") + static_cast<char>(option);
}

// The mistake getopt_long reported with '?' or ':'; argument is the last one it read.
CommandLine OptionMistake(int found, const char* argument) {
  if (found == ':')
    return Mistake("option " + QuoteAlways(Written(argument, optopt)) + " needs a value");
  // getopt_long leaves 0 in optopt for a long name it does not know, the option's code for a long
  // option given a value it does not take, and the letter itself for an unknown short option.
  switch (optopt) {
    case 0:  // a long option that is not there
      return Mistake("unknown option " + QuoteAlways(Written(argument, 0)));
    case 't':
    case 'r':
    case 'h':
    case 'V':
    case 'F':  // known as short options: this is the long one, given a value
      return Mistake("option " + QuoteAlways(Written(argument, optopt)) + " takes no value");
    case 'D':  // a long option alone: "--diff=..." or "-D"
      if (std::string_view(argument != nullptr ? argument : "").starts_with("--")) {
        return Mistake("option " + QuoteAlways(Written(argument, optopt)) + " takes no value");
      }
      return Mistake("unknown option " + QuoteAlways(Written(nullptr, optopt)));
    default:
      // The argument is not passed on here: inside a cluster optind has not moved yet, so argument
      // may still be the word before. In "--tokens -xt" the unknown 'x' is met while argument is
      // "--tokens"; the letter alone gives "-x".
      return Mistake("unknown option " + QuoteAlways(Written(nullptr, optopt)));
  }
}

// Takes a whole decimal number from 1 to kMostThreads, and leaves threads alone on false.
bool ParseThreads(const char* text, unsigned& threads) {
  char* end = nullptr;
  // strtoul sets errno on overflow but does not clear it on success, so an old error would
  // otherwise refuse a good number.
  errno = 0;
  const unsigned long value = std::strtoul(text, &end, 10);
  // end == text means that no digits were found, and *end != '\0' that something follows them, as
  // in "4x". A leading '-' has its own test because strtoul accepts the sign and wraps the value
  // round to an unsigned one.
  if (errno != 0 || end == text || *end != '\0' || text[0] == '-' || value == 0 ||
      value > kMostThreads) {
    return false;
  }
  // Nothing is lost in the narrowing: value is at most 1024 here.
  threads = static_cast<unsigned>(value);
  return true;
}

// A diff compares two snapshots, and writes text or JSON.
CommandLine CheckedDiff(CommandLine line) {
  const Options& options = line.options;
  // An empty list never gets this far, as Checked refuses it first; this catches one operand, or
  // three and more.
  if (options.operands.size() != 2) {
    return Mistake("--diff compares two snapshots: OLD and NEW, " +
                   std::to_string(options.operands.size()) + " given");
  }
  if (options.format != Format::kListing && options.format != Format::kJson) {
    return Mistake("--diff writes text, or JSON with --format=json");
  }
  if (options.recursive) return Mistake("option '-r' needs --format=jsonl, sqlite or site");
  if (!options.translation.empty()) return Mistake("option '--translation' needs --format=po");
  // options.snapshot is not filled in for a diff: OLD and NEW are operands 0 and 1.
  return line;
}

// The operands and options that go together: several paths, or -r, only in an archive run,
// which writes SQLite only into a file.
CommandLine Checked(CommandLine line) {
  const Options& options = line.options;
  const std::vector<std::string>& names = options.operands;
  if (names.empty()) return Mistake("no snapshot named");
  // Comes before the archive test, so that --diff with --format=jsonl gets the diff's own message
  // instead of passing as an archive run.
  if (options.diff) return CheckedDiff(std::move(line));
  if (!options.translation.empty() && options.format != Format::kPo) {
    return Mistake("option '--translation' needs --format=po");
  }
  // An archive run returns from this block, ahead of the limit of one operand and the refusal of
  // -r below. Its paths stay in operands, and snapshot is not set.
  if (IsArchive(options.format)) {
    if (options.format == Format::kSqlite && (options.output.empty() || options.output == "-")) {
      return Mistake("--format=sqlite writes a file: name it with --output=FILE");
    }
    if (options.format == Format::kSite && (options.output.empty() || options.output == "-")) {
      return Mistake("--format=site writes a folder: name it with --output=DIR");
    }
    return line;
  }
  if (names.size() > 1) {
    return Mistake("one snapshot at a time: " + QuoteAlways(names[0]) + " and " +
                   QuoteAlways(names[1]) +
                   " were given (--format=jsonl, sqlite or site reads many)");
  }
  if (options.recursive) return Mistake("option '-r' needs --format=jsonl, sqlite or site");
  // Exactly one name is left at this point: none, and more than one, have been refused above.
  line.options.snapshot = names[0];
  return line;
}

// Takes the option getopt_long found into line. False when it ends the reading: line is then
// the request for help or the version, or the mistake.
bool TakeOption(int found, const char* argument, CommandLine& line) {
  // This refers into line, so assigning a Mistake to line resets these options too; each such case
  // returns at once. An option given twice keeps its last value: "-f json -f dot" leaves dot.
  Options& options = line.options;
  switch (found) {
    case 'f':
      if (ParseFormat(optarg, options.format)) return true;
      line = Mistake("unknown format " + QuoteAlways(optarg) +
                     ": json, dot, html, listing, po, jsonl, sqlite or site");
      return false;
    case 'o':
      // An empty name is most often a variable that was never set: only "-" means standard
      // output.
      if (*optarg == '\0') {
        line = Mistake("the output name is empty; '-' is standard output");
        return false;
      }
      options.output = optarg;
      return true;
    case 't':
      options.tokens = true;
      return true;
    case 'r':
      options.recursive = true;
      return true;
    case 'F':  // --force alone: no short option
      options.force = true;
      return true;
    case 'D':
      options.diff = true;
      return true;
    case 'T':
      if (*optarg == '\0') {
        line = Mistake("the translation's name is empty");
        return false;
      }
      options.translation = optarg;
      return true;
    case 'j':
      if (ParseThreads(optarg, options.threads)) return true;
      line = Mistake("the number of jobs " + QuoteAlways(optarg) + " is not 1 to " +
                     std::to_string(kMostThreads));
      return false;
    case 'h':
      // Whichever comes first wins: "-h --bogus" asks for help, "--bogus -h" is a mistake. No
      // snapshot needs to be named, since Checked is not reached.
      line.request = Request::kHelp;
      return false;
    case 'V':
      line.request = Request::kVersion;
      return false;
    default:
      line = OptionMistake(found, argument);
      return false;
  }
}

}  // namespace

CommandLine ParseCommandLine(std::span<const std::string> arguments) {
  // getopt_long permutes its argv: give it copies.
  std::vector<std::string> copies = {"zarnel-export"};
  // arguments holds no program name, but getopt_long skips element 0, so the name put there keeps
  // the first real argument from being lost.
  copies.insert(copies.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // The pointers are taken only once copies is complete: adding a string later could move the
  // others and leave argv dangling. The null after them ends argv as getopt_long expects, and argc
  // does not count it.
  for (std::string& copy : copies) argv.push_back(copy.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(copies.size());

  CommandLine line;
  optind = 0;  // start afresh, whatever an earlier reading left
  opterr = 0;  // the mistakes are reported by the caller
  for (int found;
       (found = getopt_long(argc, argv.data(), kShortOptions, kLongOptions, nullptr)) != -1;) {
    // The argument getopt_long read last, which a mistake names.
    const char* argument = argv[static_cast<std::size_t>(optind - 1)];
    if (!TakeOption(found, argument, line)) return line;
  }
  // By now getopt_long has moved the operands behind the options, in their own order: "a.sna -t
  // b.sna" has become "-t a.sna b.sna", with optind at 2. Whatever follows a "--" is an operand as
  // well, even if it starts with a dash.
  for (int i = optind; i < argc; ++i) {
    line.options.operands.emplace_back(argv[static_cast<std::size_t>(i)]);
  }
  return Checked(std::move(line));
}

// This text is written out by hand, not built from the tables: a change to kLongOptions,
// ParseFormat or the rules in Checked has to be repeated here.
void WriteHelp(Out& out) {
  out.Line("Usage: zarnel-export [OPTION]... SNAPSHOT");
  out.Line("  or:  zarnel-export --format=jsonl|sqlite [-r] [-j N] [-o FILE] PATH...");
  out.Line("  or:  zarnel-export --format=site [-r] [-j N] -o DIR PATH...");
  out.Line("  or:  zarnel-export --diff [--format=json] [-o FILE] OLD NEW");
  out.Line("  or:  zarnel-export --format=po [--translation=OTHER] [-o FILE] SNAPSHOT");
  out.Line("Writes the database of a PAW adventure held in a ZX Spectrum snapshot or tape as");
  out.Line("zarnel's listing, as a JSON document, as the map of the game for Graphviz, or as one");
  out.Line("HTML page with every number linked to what it names.");
  out.Line();
  out.Line("  -f, --format=FORMAT  listing (the default), json, dot, html or po (a PO template");
  out.Line("                       of every text, for translators); for many files,");
  out.Line("                       jsonl (JSON Lines, one line per file), sqlite (a database)");
  out.Line("                       or site (a folder of pages: an index and one per game)");
  out.Line("  -o, --output=FILE    write to FILE; without it, or with '-', to standard output");
  out.Line("  -t, --tokens         add the compression tokens to the listing (zarnel's -A)");
  out.Line("      --force          write an image that fails the checks of a PAW database too");
  out.Line("  -r, --recursive      read every file beneath the directories named");
  out.Line("  -j, --jobs=N         read N files at a time (default: one per core)");
  out.Line("      --diff           compare the games of two snapshots, item by item, as text");
  out.Line("                       like diff -u, or as JSON with --format=json");
  out.Line("      --translation=OTHER");
  out.Line("                       with po: each msgstr from the text of the same number in");
  out.Line("                       OTHER, a release of the game in another language");
  out.Line("  -h, --help           show this help and exit");
  out.Line("  -V, --version        show the version and exit");
  out.Line();
  out.Line("Every snapshot and tape libspectrum reads is read, told apart by its content: .SNA,");
  out.Line(".SP and 48K .Z80 files of versions 2 and 3 as zarnel reads them; .SZX, other .Z80");
  out.Line("files, .SNP and the rest as the processor sees their memory; a .TAP, .TZX or other");
  out.Line("tape as the memory a standard load of its blocks leaves.");
  out.Line();
  out.Line("Exit status: 0 done; 64 a bad command line; 65 not a PAW snapshot, one that ends");
  out.Line("too early, or one whose database fails its checks (unless --force); 66 the snapshot");
  out.Line("cannot be read; 73 the output cannot be created, or is the snapshot itself; 74 a");
  out.Line("write failed. With jsonl, sqlite or site: 0 when every file was read, whether it");
  out.Line("holds a game or not; 66 when one could not be read. With --diff: 0 the games are the");
  out.Line("same, 1 they differ, and the statuses above for trouble.");
}

void WriteVersion(Out& out) {
  out.Text("zarnel-export (zarnel) ").Line(kVersion);
}

}  // namespace zarnel::exporter
