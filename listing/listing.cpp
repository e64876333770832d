#include "listing/listing.h"

#include "listing/connections.h"
#include "listing/general_data.h"
#include "listing/objects.h"
#include "listing/processes.h"
#include "listing/texts.h"
#include "listing/vocabulary.h"

namespace zarnel {

namespace {

// The part of the name before its first full stop; empty when it has none.
std::string_view ShownName(std::string_view inputfilename) {
  const auto stop = inputfilename.find('.');
  return stop == std::string_view::npos ? std::string_view() : inputfilename.substr(0, stop);
}

}  // namespace

void Separator(Out& out) {
  out.Line("--------------------------------------------------------------------------").Line();
}

void Title(Out& out, std::string_view title) {
  out.Line(title);
  for (std::size_t i = 0; i < title.size(); ++i) out.Char('-');
  out.Line();
}

void WriteListing(const Spectrum& image, std::string_view inputfilename, bool abrevon, Out& fout,
                  Out& con) {
  fout.Line();
  Listing listing{image, Readheader(image), fout, con};
  con.Line();
  con.Text("Analizando [").Text(ShownName(inputfilename)).Line("]");
  fout.Text("PAW Database : ").Line(inputfilename);
  fout.Line().Line("Extracted by Zarnel 0.2 Beta").Line();

  WriteGeneralData(listing);
  const Vocabulary vocabulary = WriteVocabulary(listing);
  WriteMessages(listing);
  WriteSystemMessages(listing);
  WriteLocations(listing);
  WriteConnections(listing, vocabulary);
  WriteObjectNames(listing);
  WriteObjectWords(listing, vocabulary);
  WriteInitiallyAt(listing);
  WriteObjectWeightAndType(listing);
  WriteProcessTables(listing, vocabulary);
  if (abrevon) WriteCompressionData(listing);
}

}  // namespace zarnel
