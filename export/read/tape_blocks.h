// The memory a standard load of a tape leaves: its blocks laid into one 48K image, block by
// block, as the Spectrum's ROM lays them.
//
// A block of data that follows a header of type Bytes (CODE or SCREEN$) is laid at the header's
// start address; blocks come in tape order, so a later one overwrites an earlier one. A program
// or an array is not laid. A block of data with no header before it (a turbo or pure data block,
// or a standard one with its header missing) is laid where it puts the PAW signature at 0x9437
// and the database there passes every check; otherwise it is passed over. A block that stores
// pulses rather than bytes is passed over, and so is one that stores no data at all.
#pragma once

#include <libspectrum.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "snapshot/spectrum.h"

namespace zarnel::exporter::read {

// One block of a tape, and what the load did with it.
struct TapeBlock {
  int index = 0;     // from 0, in tape order, as tzxlist numbers them
  int id = 0;        // the block's TZX id: 0x10 for a standard speed block, as tzxlist gives it
  std::string kind;  // its kind as libspectrum and tzxlist name it: "Standard Speed Data"
  std::optional<int> address;          // where its bytes were laid, or where its header says
  std::optional<std::int64_t> length;  // the bytes a block of data stores, flag and checksum too
  bool laid = false;
  std::string reason;  // why it was laid or passed over: "the Bytes of the header before it"
};

// Reads the tape, of the given type, and lays its blocks into the image, which starts zeroed;
// lists each block in blocks. Returns why the tape cannot be read, or nothing.
std::optional<std::string> ReadTape(const std::string& path, std::span<const std::uint8_t> file,
                                    libspectrum_id_t type, Spectrum& image,
                                    std::vector<TapeBlock>& blocks);

}  // namespace zarnel::exporter::read
