/*
 * Ties a run's database to its two streams and writes the lines that open a section.
 */
#include "listing/section.h"

namespace zarnel {

// Only references are kept, so all three arguments must outlive the Listing.
Listing::Listing(const Database& database_, Out& fout_, Out& con_)
    : database(database_), fout(fout_), con(con_), text_pieces_(database_.tokens()) {}

void Separator(Out& out) {
  out.Line("--------------------------------------------------------------------------").Line();
}

void Title(Out& out, std::string_view title) {
  out.Line(title);
  for (std::size_t i = 0; i < title.size(); ++i) out.Char('-');
  out.Line();
}

}  // namespace zarnel
