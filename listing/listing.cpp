/*
 * Runs the listing's sections one after another over a single Listing, which hands each the same
 * database and two streams.
 */
#include "listing/listing.h"

#include "listing/connections.h"
#include "listing/general_data.h"
#include "listing/head.h"
#include "listing/objects.h"
#include "listing/processes.h"
#include "listing/section.h"
#include "listing/texts.h"
#include "listing/vocabulary.h"

namespace zarnel {

void WriteListing(const Database& database, std::string_view inputfilename, bool abrevon, Out& fout,
                  Out& con) {
  const Listing listing(database, fout, con);
  using Section = void (*)(const Listing&);
  // The order of this table is the order of the output.
  const Section sections[] = {
      WriteGeneralData, WriteVocabulary,          WriteMessages,      WriteSystemMessages,
      WriteLocations,   WriteConnections,         WriteObjectNames,   WriteObjectWords,
      WriteInitiallyAt, WriteObjectWeightAndType, WriteProcessTables,
  };
  WriteHead(listing, inputfilename);
  for (const Section section : sections) {
    // Writes are buffered, so a failure shows only after a drain; one in the last bytes appears at
    // the final Flush.
    if (fout.Failed()) return;
    section(listing);
  }
  if (abrevon && !fout.Failed()) WriteCompressionData(listing);
}

}  // namespace zarnel
