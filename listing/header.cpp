/*
 * Copies the database's counts and first table addresses from fixed places in the memory image
 * into one Header.
 */
#include "listing/header.h"

namespace zarnel {

Header Readheader(const Spectrum& image) {
  Header header;
  header.Numobj = image.Peek(0x9444);
  header.Numloc = image.Peek(0x9445);
  header.Nummsg = image.Peek(0x9446);
  header.Numsys = image.Peek(0x9447);
  header.Numpro = image.Peek(0x9448);
  header.Offabreviaturas = image.Dpeek(0x944C);
  // Each address takes two bytes; those from 0xFFE3 up are left to the sections that use them.
  header.Offpro = image.Dpeek(0xFFD9);
  header.Offobj = image.Dpeek(0xFFDB);
  header.Offloc = image.Dpeek(0xFFDD);
  header.Offmsg = image.Dpeek(0xFFDF);
  header.Offsys = image.Dpeek(0xFFE1);
  return header;
}

}  // namespace zarnel
