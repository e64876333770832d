// The fixed entry points of a PAW database: counts near 0x9437, table addresses from 0xFFD9 up.
#pragma once

#include <cstdint>

#include "snapshot/spectrum.h"

namespace zarnel {

// The signature byte: 16 here marks a PAW game.
inline constexpr std::int32_t kSignatureAddress = 0x9437;
inline constexpr int kSignature = 16;

// Where each section finds the address of its table.
inline constexpr std::int32_t kOffconAddress = 0xFFE3;
inline constexpr std::int32_t kOffvocAddress = 0xFFE5;
inline constexpr std::int32_t kOfflobjAddress = 0xFFE7;
inline constexpr std::int32_t kOffwobjAddress = 0xFFE9;
inline constexpr std::int32_t kOffxobjAddress = 0xFFEB;

struct Header {
  std::int32_t Numobj = 0;
  std::int32_t Numloc = 0;
  std::int32_t Nummsg = 0;
  std::int32_t Numsys = 0;
  std::int32_t Numpro = 0;
  std::int32_t Offabreviaturas = 0;
  std::int32_t Offpro = 0;
  std::int32_t Offobj = 0;
  std::int32_t Offloc = 0;
  std::int32_t Offmsg = 0;
  std::int32_t Offsys = 0;
};

// The counts and the table addresses read once at the start of the listing.
Header Readheader(const Spectrum& image);

}  // namespace zarnel
