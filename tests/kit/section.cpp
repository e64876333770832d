/*
 * Runs one section function over a Listing built on a fresh Database of the image, then returns
 * what the in-memory streams collected.
 */
#include "tests/kit/section.h"

#include "database/database.h"
#include "output/memory_out.h"

namespace zarnel::kit {

Written WriteSection(const Spectrum& image, Section section) {
  const Database database(image);
  MemoryOut fout;
  MemoryOut con;
  section(Listing(database, fout, con));
  return {fout.Contents(), con.Contents()};
}

std::string WriteSectionInOneStream(const Spectrum& image, Section section) {
  const Database database(image);
  MemoryOut out;
  section(Listing(database, out, out));
  return out.Contents();
}

}  // namespace zarnel::kit
