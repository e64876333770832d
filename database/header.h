// The fixed entry points of a PAW database: settings and counts around 0x9437, and the table
// of table addresses from 0xFFD9 up.
#pragma once

#include <cstdint>

#include "snapshot/spectrum.h"

namespace zarnel {

// The signature byte: 16 here marks a PAW game.
inline constexpr std::int32_t kSignatureAddress = 0x9437;
inline constexpr int kSignature = 16;

inline bool HasSignature(const Spectrum& image) {
  return image.Peek(kSignatureAddress) == kSignature;
}

// The default colours and attributes the game starts with, as the bytes found.
struct Colours {
  int ink = 0;
  int paper = 0;
  int flash = 0;
  int bright = 0;
  int inverse = 0;
  int border = 0;
};

struct Header {
  // The five counts, 0 to 255.
  std::int32_t Numobj = 0;
  std::int32_t Numloc = 0;
  std::int32_t Nummsg = 0;
  std::int32_t Numsys = 0;
  std::int32_t Numpro = 0;  // the response table included
  // Table addresses, 0 to 65535, taken as found.
  std::int32_t Offabreviaturas = 0;  // compression tokens
  std::int32_t Offpro = 0;           // process pointers
  std::int32_t Offobj = 0;           // object-name pointers
  std::int32_t Offloc = 0;           // location-description pointers
  std::int32_t Offmsg = 0;           // message pointers
  std::int32_t Offsys = 0;           // system-message pointers
  std::int32_t Offcon = 0;           // connection pointers
  std::int32_t Offvoc = 0;           // vocabulary
  std::int32_t Offlobj = 0;          // initially at
  std::int32_t Offwobj = 0;          // object words
  std::int32_t Offxobj = 0;          // object weight and type
  Colours colours;
};

// Every count, table address and default colour of the database.
Header Readheader(const Spectrum& image);

}  // namespace zarnel
