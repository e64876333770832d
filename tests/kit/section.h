// Test kit: one section of the listing written from an image into memory.
//
//   const kit::Written written = kit::WriteSection(image, WriteConnections);
//   EXPECT_EQ(written.listing, "...");
//   EXPECT_EQ(written.progress, "Extracting connections\n");
//
// Any function of a Listing is a section: a lambda without captures can call Ver_mensajes on a
// table of its own.
#pragma once

#include <string>

#include "listing/section.h"
#include "snapshot/spectrum.h"

namespace zarnel::kit {

// What a section wrote: the listing, and the progress lines for standard output.
struct Written {
  std::string listing;
  std::string progress;
};

using Section = void (*)(const Listing& listing);

// Writes the section of the image's database with the listing and the progress lines in
// streams of their own, as with -O.
Written WriteSection(const Spectrum& image, Section section);

// Writes the section with the listing and the progress lines in one stream, as when the listing
// goes to standard output: the progress lines stand where the section writes them.
std::string WriteSectionInOneStream(const Spectrum& image, Section section);

}  // namespace zarnel::kit
