#include "listing/general_data.h"

#include <string_view>

namespace zarnel {

namespace {
// Each row is a 28-character label and a value right-aligned in 10 columns.
void Row(Out& fout, std::string_view label, int value) {
  fout.Text(label).Number(value, 10).Line();
}
}  // namespace

void WriteGeneralData(Listing& listing) {
  const Header& header = listing.header;
  const Spectrum& image = listing.image;
  Out& fout = listing.fout;
  listing.con.Line("Checking general data...");
  fout.Line("General data").Line("------------").Line();
  Row(fout, "Locations                   ", header.Numloc);
  Row(fout, "Ojects                      ", header.Numobj);
  Row(fout, "Messages                    ", header.Nummsg);
  Row(fout, "System messages             ", header.Numsys);
  Row(fout, "Processes                   ", header.Numpro);
  Row(fout, "Default ink color           ", image.Peek(0x9438));
  Row(fout, "Default paper color         ", image.Peek(0x943A));
  Row(fout, "Default flash state         ", image.Peek(0x943C));
  Row(fout, "Default bright state        ", image.Peek(0x943E));
  Row(fout, "Default inverse state       ", image.Peek(0x9440));
  Row(fout, "Default border color        ", image.Peek(0x9443));
  fout.Line();
}

}  // namespace zarnel
