// How a Spectrum address is written in a message: "0x9437". The hashes of zarnel-export are
// written by Nettle's base16 (export/archive/hashes.h); this form stays within the standard
// library, as zarnel does.
#pragma once

#include <cstdint>
#include <string>

namespace zarnel {

// "0x" and the four upper-case hexadecimal digits of the address's low 16 bits.
std::string AddressHex(std::int32_t address);

}  // namespace zarnel
