#include "listing/head.h"

#include "listing/listing.h"

namespace zarnel {

namespace {

// The part of the name before its first full stop; empty when it has none.
std::string_view ShownName(std::string_view inputfilename) {
  const auto stop = inputfilename.find('.');
  return stop == std::string_view::npos ? std::string_view() : inputfilename.substr(0, stop);
}

}  // namespace

void WriteHead(const Listing& listing, std::string_view inputfilename) {
  listing.fout.Line();
  listing.con.Line();
  listing.con.Text("Analizando [").Text(ShownName(inputfilename)).Line("]");
  listing.fout.Text("PAW Database : ").Line(inputfilename);
  listing.fout.Line().Text("Extracted by Zarnel ").Line(kVersion).Line();
}

}  // namespace zarnel
