/*
 * Hands one database to the writer that the options' format selects, each writing into the same
 * stream. The JSON and PO writers' results are passed on; the other formats return true even when
 * the stream has failed, so the result alone does not prove a complete output.
 */
#include "export/formats.h"

#include "export/html/html.h"
#include "export/json/json.h"
#include "export/map/dot.h"
#include "export/po/po.h"
#include "listing/listing.h"
#include "output/discard_out.h"

namespace zarnel::exporter {

bool WriteFormat(const Database& database, const Options& options, SnapshotFormat kind, Out& out) {
  // The braces make a SnapshotName, which selects the overload below instead of calling this one
  // again.
  return WriteFormat(database, options, {options.snapshot, kind}, out);
}

bool WriteFormat(const Database& database, const Options& options, const SnapshotName& snapshot,
                 Out& out) {
  switch (options.format) {
    case Format::kListing: {
      DiscardOut progress;  // the listing's progress lines go nowhere
      WriteListing(database, options.snapshot, options.tokens, out, progress);
      return true;
    }
    case Format::kJson:
      // Only this writer receives the snapshot argument.
      return WriteJson(database, snapshot, out);
    case Format::kDot:
      WriteDot(database, options.snapshot, out);
      return true;
    case Format::kHtml:
      WriteHtml(database, options.snapshot, out);
      return true;
    case Format::kPo:
      return WritePo({database, options.snapshot}, out);
    case Format::kJsonLines:
    case Format::kSqlite:  // formats of an archive run, which writes no single database
    case Format::kSite:
      return true;
  }
  return true;
}

}  // namespace zarnel::exporter
