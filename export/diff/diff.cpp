/*
 * Runs one comparison of two databases into the writer that the json flag selects, and reports how
 * many differences it was handed.
 */
#include "export/diff/diff.h"

#include "database/text_forms.h"
#include "export/diff/compare.h"
#include "export/diff/diff_json.h"
#include "export/diff/diff_text.h"

namespace zarnel::exporter {

DiffResult WriteDiff(const Database& old_database, const SnapshotName& old_name,
                     const Database& new_database, const SnapshotName& new_name, bool json,
                     Out& out) {
  DiffResult result;
  if (json) {
    diff::JsonDifferences differences(old_name, new_name, out);
    result.differences = diff::CompareDatabases(old_database, new_database, differences);
    // The count is part of the document's end, so the document can be closed only after the
    // comparison has returned.
    result.taken = differences.Finish(result.differences);
    return result;
  }
  // Text has no closing step that could refuse a value, so taken keeps its default of true.
  diff::TextDifferences differences(Printable(old_name.name), Printable(new_name.name), out);
  result.differences = diff::CompareDatabases(old_database, new_database, differences);
  return result;
}

}  // namespace zarnel::exporter
