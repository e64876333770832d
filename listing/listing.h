// The whole listing of a PAW database, and what every section of it shares.
#pragma once

#include <string>
#include <string_view>

#include "listing/header.h"
#include "listing/out.h"
#include "snapshot/spectrum.h"

namespace zarnel {

// What a section reads and where it writes. fout and con are one object when the listing goes
// to standard output, so that listing and progress lines keep the order they are written in.
struct Listing {
  const Spectrum& image;
  Header header;
  Out& fout;  // the listing
  Out& con;   // standard output: progress lines
};

// Writes the listing of a loaded image: its first empty line, the head naming the snapshot,
// the progress line with the shown name and every section in order. The Compression data
// section comes last, only when abrevon is set.
void WriteListing(const Spectrum& image, std::string_view inputfilename, bool abrevon, Out& fout,
                  Out& con);

// The line of 74 hyphens and the empty line that open every section after General data.
void Separator(Out& out);
// A section's title and its underline of as many hyphens.
void Title(Out& out, std::string_view title);

}  // namespace zarnel
