// What every section of the listing reads and where it writes, and the lines that open a
// section.
#pragma once

#include <string_view>

#include "database/database.h"
#include "database/text_forms.h"
#include "output/out.h"

namespace zarnel {

// fout and con are one stream when the listing goes to standard output, so that listing and
// progress lines keep the order they are written in.
class Listing {
 public:
  Listing(const Database& database, Out& fout, Out& con);
  Listing(const Database&& database, Out& fout, Out& con) = delete;

  const Database& database;
  Out& fout;  // the listing
  Out& con;   // standard output: the progress lines

  // What every value of a text shows, tokens included: made once for the whole run.
  const ListingPieces& text_pieces() const { return text_pieces_; }

 private:
  ListingPieces text_pieces_;
};

// The line of 74 hyphens and the empty line that open every section after General data.
void Separator(Out& out);
// A section's title and its underline of as many hyphens.
void Title(Out& out, std::string_view title);

}  // namespace zarnel
