// A snapshot of any format libspectrum reads, as the 48K memory the processor sees.
#pragma once

#include <libspectrum.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "snapshot/spectrum.h"

namespace zarnel::exporter::read {

// Reads the file, of the given type, into the image: pages 5, 2 and 0 of a 48K machine at
// 0x4000, 0x8000 and 0xC000; for a machine with 128K paging, pages 5 and 2 and the page the
// paging register selects. Returns why it cannot, or nothing once the image holds the memory;
// then sets seen to the pages, for a message: "pages 5, 2 and 0 of a 128K machine".
std::optional<std::string> ReadLibrarySnapshot(const std::string& path,
                                               std::span<const std::uint8_t> file,
                                               libspectrum_id_t type, Spectrum& image,
                                               std::string& seen);

}  // namespace zarnel::exporter::read
