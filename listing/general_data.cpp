/*
 * Writes the counts and default colours that follow the head, all taken from the database's header
 * and laid out by Row.
 */
#include "listing/general_data.h"

#include <string_view>

namespace zarnel {

namespace {
// Each row is a label padded to 28 columns and a value right-aligned in 10.
void Row(Out& fout, std::string_view label, int value) {
  // For 37 locations, the label gets 19 blanks and the number 8, making 38 characters before the
  // line feed.
  fout.Padded(label, 28).Number(value, 10).Line();
}
}  // namespace

void WriteGeneralData(const Listing& listing) {
  const Header& header = listing.database.header();
  const Colours& colours = header.colours;
  Out& fout = listing.fout;
  listing.con.Line("Checking general data...");
  // The head already ended with an empty line, so this title comes without a separator.
  fout.Line("General data").Line("------------").Line();
  Row(fout, "Locations", header.Numloc);
  Row(fout, "Ojects", header.Numobj);
  Row(fout, "Messages", header.Nummsg);
  Row(fout, "System messages", header.Numsys);
  Row(fout, "Processes", header.Numpro);
  Row(fout, "Default ink color", colours.ink);
  Row(fout, "Default paper color", colours.paper);
  Row(fout, "Default flash state", colours.flash);
  Row(fout, "Default bright state", colours.bright);
  Row(fout, "Default inverse state", colours.inverse);
  Row(fout, "Default border color", colours.border);
  fout.Line();
}

}  // namespace zarnel
