// Test kit: snapshot files made from an image, and files on disk.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "snapshot/spectrum.h"

namespace zarnel::kit {

using Bytes = std::vector<std::uint8_t>;

// A .SNA file (27-byte header, then the RAM from 0x4000). The header holds plausible registers
// (SP points into the image at 0xFF00, interrupt mode 1), with header_fill in every other byte.
Bytes Sna(const Spectrum& image, std::uint8_t header_fill = 0);
// A .SP file (38-byte header, then the RAM from 0x4000), header bytes all header_fill.
Bytes Sp(const Spectrum& image, std::uint8_t header_fill = 0);

void WriteFile(const std::string& path, const Bytes& bytes);
void WriteFile(const std::string& path, const std::string& text);
std::string ReadFile(const std::string& path);
bool FileExists(const std::string& path);

}  // namespace zarnel::kit
