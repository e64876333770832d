#include "export/options.h"

#include <getopt.h>

#include <string_view>
#include <vector>

#include "driver/quote.h"
#include "listing/listing.h"

namespace zarnel::exporter {

namespace {

constexpr char kShortOptions[] = ":f:o:thV";  // ':' first: a missing value returns ':'
constexpr option kLongOptions[] = {
    {"format", required_argument, nullptr, 'f'}, {"output", required_argument, nullptr, 'o'},
    {"tokens", no_argument, nullptr, 't'},       {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},      {nullptr, 0, nullptr, 0},
};

bool ParseFormat(std::string_view name, Format& format) {
  if (name == "listing") {
    format = Format::kListing;
  } else if (name == "json") {
    format = Format::kJson;
  } else if (name == "dot") {
    format = Format::kDot;
  } else if (name == "html") {
    format = Format::kHtml;
  } else {
    return false;
  }
  return true;
}

CommandLine Mistake(std::string error) {
  CommandLine line;
  line.request = Request::kMistake;
  line.error = std::move(error);
  return line;
}

// The option as it was written: "--name" of a long one (without any "=value"), "-c" of a short
// one.
std::string Written(const char* argument, int option) {
  const std::string_view text = argument != nullptr ? argument : "";
  if (text.starts_with("--")) return std::string(text.substr(0, text.find('=')));
  return std::string("-") + static_cast<char>(option);
}

// The mistake getopt_long reported with '?' or ':'; argument is the last one it read.
CommandLine OptionMistake(int found, const char* argument) {
  if (found == ':')
    return Mistake("option " + QuoteAlways(Written(argument, optopt)) + " needs a value");
  switch (optopt) {
    case 0:  // a long option that is not there
      return Mistake("unknown option " + QuoteAlways(Written(argument, 0)));
    case 't':
    case 'h':
    case 'V':  // known as short options: this is the long one, given a value
      return Mistake("option " + QuoteAlways(Written(argument, optopt)) + " takes no value");
    default:
      return Mistake("unknown option " + QuoteAlways(Written(nullptr, optopt)));
  }
}

}  // namespace

CommandLine ParseCommandLine(std::span<const std::string> arguments) {
  // getopt_long permutes its argv: give it copies.
  std::vector<std::string> copies = {"zarnel-export"};
  copies.insert(copies.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& copy : copies) argv.push_back(copy.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(copies.size());

  CommandLine line;
  optind = 0;  // start afresh, whatever an earlier reading left
  opterr = 0;  // the mistakes are reported by the caller
  for (int found;
       (found = getopt_long(argc, argv.data(), kShortOptions, kLongOptions, nullptr)) != -1;) {
    switch (found) {
      case 'f':
        if (!ParseFormat(optarg, line.options.format)) {
          return Mistake("unknown format " + QuoteAlways(optarg) + ": json, dot, html or listing");
        }
        break;
      case 'o':
        // An empty name is most often a variable that was never set: only "-" means standard
        // output.
        if (*optarg == '\0') return Mistake("the output name is empty; '-' is standard output");
        line.options.output = optarg;
        break;
      case 't':
        line.options.tokens = true;
        break;
      case 'h':
        line.request = Request::kHelp;
        return line;
      case 'V':
        line.request = Request::kVersion;
        return line;
      default:
        return OptionMistake(found, argv[static_cast<std::size_t>(optind - 1)]);
    }
  }
  const int names = argc - optind;
  if (names == 0) return Mistake("no snapshot named");
  if (names > 1) {
    return Mistake(
        "one snapshot at a time: " + QuoteAlways(argv[static_cast<std::size_t>(optind)]) + " and " +
        QuoteAlways(argv[static_cast<std::size_t>(optind + 1)]) + " were given");
  }
  line.options.snapshot = argv[static_cast<std::size_t>(optind)];
  return line;
}

void WriteHelp(Out& out) {
  out.Line("Usage: zarnel-export [OPTION]... SNAPSHOT");
  out.Line("Writes the database of a PAW adventure held in a 48K ZX Spectrum snapshot as zarnel's");
  out.Line("listing, as a JSON document, as the map of the game for Graphviz, or as one HTML");
  out.Line("page with every number linked to what it names.");
  out.Line();
  out.Line("  -f, --format=FORMAT  listing (the default), json, dot or html");
  out.Line("  -o, --output=FILE    write to FILE; without it, or with '-', to standard output");
  out.Line("  -t, --tokens         add the compression tokens to the listing (zarnel's -A)");
  out.Line("  -h, --help           show this help and exit");
  out.Line("  -V, --version        show the version and exit");
  out.Line();
  out.Line("A file of 49179 bytes is read as a .SNA snapshot and one of 49190 bytes as a .SP;");
  out.Line("any other file whose name ends in .z80, in any case, as a .Z80 (versions 2 and 3).");
  out.Line();
  out.Line("Exit status: 0 done; 64 a bad command line; 65 not a 48K PAW snapshot, or one that");
  out.Line("ends too early; 66 the snapshot cannot be read; 73 the output cannot be created, or");
  out.Line("is the snapshot itself; 74 a write failed.");
}

void WriteVersion(Out& out) {
  out.Text("zarnel-export (zarnel) ").Line(kVersion);
}

}  // namespace zarnel::exporter
