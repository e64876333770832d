/*
 * Fills a Header from fixed places in the image: single bytes for counts and colours, two-byte
 * values for table addresses. They are stored as found, without a range check, and HasSignature is
 * not consulted.
 */
#include "database/header.h"

namespace zarnel {

Header Readheader(const Spectrum& image) {
  Header header;
  header.Numobj = image.Peek(0x9444);
  header.Numloc = image.Peek(0x9445);
  header.Nummsg = image.Peek(0x9446);
  header.Numsys = image.Peek(0x9447);
  header.Numpro = image.Peek(0x9448);
  header.Offabreviaturas = image.Dpeek(0x944C);
  // From here the addresses lie in consecutive two-byte slots, the n-th from 0 at 0xFFD9 + 2n:
  // Offxobj, n = 9, is at 0xFFEB.
  header.Offpro = image.Dpeek(0xFFD9);
  header.Offobj = image.Dpeek(0xFFDB);
  header.Offloc = image.Dpeek(0xFFDD);
  header.Offmsg = image.Dpeek(0xFFDF);
  header.Offsys = image.Dpeek(0xFFE1);
  header.Offcon = image.Dpeek(0xFFE3);
  header.Offvoc = image.Dpeek(0xFFE5);
  header.Offlobj = image.Dpeek(0xFFE7);
  header.Offwobj = image.Dpeek(0xFFE9);
  header.Offxobj = image.Dpeek(0xFFEB);
  // Every second byte from 0x9438, then 0x9443; the bytes between them are something else.
  header.colours = {image.Peek(0x9438), image.Peek(0x943A), image.Peek(0x943C),
                    image.Peek(0x943E), image.Peek(0x9440), image.Peek(0x9443)};
  return header;
}

}  // namespace zarnel
