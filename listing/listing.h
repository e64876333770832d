// The listing of a PAW database: every section, written from the database into the listing,
// with one progress line each on standard output.
#pragma once

#include <string_view>

#include "database/database.h"
#include "listing/text_pieces.h"
#include "output/out.h"

namespace zarnel {

// What every section reads and where it writes. fout and con are one stream when the listing
// goes to standard output, so that listing and progress lines keep the order they are written
// in.
class Listing {
 public:
  Listing(const Database& database, Out& fout, Out& con);
  Listing(const Database&& database, Out& fout, Out& con) = delete;

  const Database& database;
  Out& fout;  // the listing
  Out& con;   // standard output: the progress lines

  // What every stored byte of a text shows, tokens included: made once for the whole run.
  const TextPieces& text_pieces() const { return text_pieces_; }

 private:
  TextPieces text_pieces_;
};

// Writes the whole listing, in order: its head, then the sections from General data to the
// process tables, and Compression data last when abrevon is set. Once a write of the listing
// has failed, no further section runs and no further progress line is written.
void WriteListing(const Database& database, std::string_view inputfilename, bool abrevon, Out& fout,
                  Out& con);

// The line of 74 hyphens and the empty line that open every section after General data.
void Separator(Out& out);
// A section's title and its underline of as many hyphens.
void Title(Out& out, std::string_view title);

}  // namespace zarnel
