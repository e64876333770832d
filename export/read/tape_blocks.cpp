#include "export/read/tape_blocks.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>
#include <utility>

#include "database/checks.h"
#include "database/database.h"
#include "database/header.h"
#include "export/read/spectrum_library.h"

namespace zarnel::exporter::read {

namespace {

constexpr std::uint8_t kHeaderFlag = 0x00;
constexpr std::uint8_t kDataFlag = 0xFF;
constexpr std::size_t kHeaderBlockLength = 19;  // flag, 17 bytes of header, checksum
constexpr int kAddressMask = 0xFFFF;

enum HeaderType { kProgram = 0, kNumberArray = 1, kCharacterArray = 2, kBytes = 3 };

constexpr std::array<std::string_view, 4> kHeaderTypeNames = {"a program", "a number array",
                                                              "a character array", "Bytes"};

// A standard header: what the block after it holds.
struct StandardHeader {
  int type = kBytes;
  int length = 0;  // of the data, flag and checksum aside
  int start = 0;   // the start address of Bytes
};

std::optional<StandardHeader> HeaderOf(std::span<const std::uint8_t> data) {
  if (data.size() != kHeaderBlockLength || data[0] != kHeaderFlag || data[1] > kBytes) {
    return std::nullopt;
  }
  return StandardHeader{data[1], data[12] | data[13] << 8, data[14] | data[15] << 8};
}

// True when the bytes, flag and checksum among them, exclusive-or to 0.
bool ChecksumHolds(std::span<const std::uint8_t> data) {
  std::uint8_t sum = 0;
  for (const std::uint8_t byte : data) sum ^= byte;
  return sum == 0;
}

// Lays the bytes from start on, the address wrapping past 0xFFFF to 0 as the processor's does; a
// byte that falls below 0x4000 meets the ROM and is lost. Returns how many were lost.
std::size_t Lay(std::span<const std::uint8_t> bytes, int start, Spectrum& image) {
  std::size_t lost = 0;
  int address = start;
  for (const std::uint8_t byte : bytes) {
    if (address >= kImageFirst) {
      image.Ram()[static_cast<std::size_t>(address - kImageFirst)] = byte;
    } else {
      ++lost;
    }
    address = (address + 1) & kAddressMask;
  }
  return lost;
}

enum class Holds { kBytes, kPulses, kNothing };

Holds WhatItHolds(libspectrum_tape_type type) {
  switch (type) {
    case LIBSPECTRUM_TAPE_BLOCK_ROM:
    case LIBSPECTRUM_TAPE_BLOCK_TURBO:
    case LIBSPECTRUM_TAPE_BLOCK_PURE_DATA:
      return Holds::kBytes;
    case LIBSPECTRUM_TAPE_BLOCK_PURE_TONE:
    case LIBSPECTRUM_TAPE_BLOCK_PULSES:
    case LIBSPECTRUM_TAPE_BLOCK_RAW_DATA:
    case LIBSPECTRUM_TAPE_BLOCK_GENERALISED_DATA:
    case LIBSPECTRUM_TAPE_BLOCK_RLE_PULSE:
    case LIBSPECTRUM_TAPE_BLOCK_PULSE_SEQUENCE:
    case LIBSPECTRUM_TAPE_BLOCK_DATA_BLOCK:
      return Holds::kPulses;
    default:
      return Holds::kNothing;
  }
}

// The most places of a tape's headerless blocks whose header passes its checks that are judged
// whole. A real game's block has one such place, where it belongs; a crafted block could have
// thousands, each judged at the cost of the whole database's checks.
constexpr int kWholeChecks = 64;

// Where a headerless block's bytes may lie: the start address at which they put the signature at
// its address with the database passing every check, the highest first, all of them inside the
// image; whole_checks counts down the places judged whole, and the search gives up at 0.
class Search {
 public:
  Search(std::span<const std::uint8_t> bytes, const Spectrum& image, int& whole_checks)
      : bytes_(bytes), image_(image), whole_checks_(whole_checks) {}
  std::optional<int> Start();
  bool GaveUp() const { return gave_up_; }

 private:
  bool PlacesDatabase(std::int32_t start);

  std::span<const std::uint8_t> bytes_;
  const Spectrum& image_;
  int& whole_checks_;
  bool gave_up_ = false;
  std::unique_ptr<Spectrum> trial_ = std::make_unique<Spectrum>();
};

std::optional<int> Search::Start() {
  const auto length = static_cast<std::int32_t>(bytes_.size());
  for (std::int32_t at = 0; at < length && !gave_up_; ++at) {
    const std::int32_t start = kSignatureAddress - at;
    if (start < kImageFirst) break;
    if (bytes_[static_cast<std::size_t>(at)] != kSignature) continue;
    if (start + length - 1 > kImageLast) continue;
    if (PlacesDatabase(start)) return start;
  }
  return std::nullopt;
}

bool Search::PlacesDatabase(std::int32_t start) {
  Spectrum& trial = *trial_;
  trial = image_;
  std::copy(bytes_.begin(), bytes_.end(), trial.Ram().begin() + (start - kImageFirst));
  if (!HeaderPasses(Readheader(trial))) return false;
  if (whole_checks_ == 0) {
    gave_up_ = true;
    return false;
  }
  --whole_checks_;
  return PassesEveryCheck(Database(trial));
}

class Load {
 public:
  explicit Load(Spectrum& image) : image_(image) {}
  TapeBlock Block(int index, libspectrum_tape_block* block);

 private:
  void Data(libspectrum_tape_type type, std::span<const std::uint8_t> data, TapeBlock& listed);
  void AfterHeader(const StandardHeader& header, std::span<const std::uint8_t> data,
                   TapeBlock& listed);
  void Headerless(std::span<const std::uint8_t> data, TapeBlock& listed);

  Spectrum& image_;
  std::optional<StandardHeader> header_;  // the header of the next standard block
  int whole_checks_ = kWholeChecks;
};

TapeBlock Load::Block(int index, libspectrum_tape_block* block) {
  TapeBlock listed;
  listed.index = index;
  const libspectrum_tape_type type = libspectrum_tape_block_type(block);
  listed.id = static_cast<int>(type);
  std::array<char, 256> description{};
  if (libspectrum_tape_block_description(description.data(), description.size(), block) ==
      LIBSPECTRUM_ERROR_NONE) {
    listed.kind = description.data();
  }
  switch (WhatItHolds(type)) {
    case Holds::kBytes: {
      const std::size_t length = libspectrum_tape_block_data_length(block);
      const libspectrum_byte* bytes = libspectrum_tape_block_data(block);
      listed.length = static_cast<std::int64_t>(length);
      if (bytes == nullptr || length == 0) {
        listed.reason = "holds no bytes";
      } else {
        Data(type, {bytes, length}, listed);
      }
      break;
    }
    case Holds::kPulses:
      listed.reason = "stores pulses, not bytes";
      break;
    case Holds::kNothing:
      listed.reason = "holds no data";
      break;
  }
  return listed;
}

void Load::Data(libspectrum_tape_type type, std::span<const std::uint8_t> data, TapeBlock& listed) {
  // Only a block at the ROM's speed is loaded by the ROM, after a header or as one.
  if (type != LIBSPECTRUM_TAPE_BLOCK_ROM) {
    Headerless(data, listed);
    return;
  }
  if (const std::optional<StandardHeader> header = HeaderOf(data)) {
    header_ = header;
    listed.reason = "the header of " + std::string(kHeaderTypeNames[header->type]);
    if (header->type == kBytes) listed.address = header->start;
    return;
  }
  if (const std::optional<StandardHeader> header = std::exchange(header_, std::nullopt)) {
    AfterHeader(*header, data, listed);
  } else {
    Headerless(data, listed);
  }
}

void Load::AfterHeader(const StandardHeader& header, std::span<const std::uint8_t> data,
                       TapeBlock& listed) {
  if (header.type != kBytes) {
    listed.reason = std::string(kHeaderTypeNames[header.type]) + ", which a load does not lay";
    return;
  }
  listed.address = header.start;
  if (data[0] != kDataFlag) {
    listed.reason = "its flag byte is " + std::to_string(data[0]) +
                    ", not 255, so the load its header begins stops at it";
    return;
  }
  const auto wanted = static_cast<std::size_t>(header.length);
  const std::span<const std::uint8_t> bytes = data.subspan(1, std::min(wanted, data.size() - 1));
  const std::size_t lost = Lay(bytes, header.start, image_);
  listed.laid = true;
  listed.reason = "the Bytes of the header before it";
  if (bytes.size() < wanted) {
    listed.reason += "; cut short: " + std::to_string(bytes.size()) + " of its " +
                     std::to_string(wanted) + " bytes";
  } else if (data.size() < wanted + 2 || !ChecksumHolds(data.first(wanted + 2))) {
    listed.reason += "; its checksum fails";
  }
  if (lost != 0) {
    listed.reason += "; " + std::to_string(lost) + " of its bytes fall on the ROM";
  }
}

// A block whose flag and checksum hold is tried without them first, then whole.
void Load::Headerless(std::span<const std::uint8_t> data, TapeBlock& listed) {
  struct Framing {
    std::span<const std::uint8_t> bytes;
    std::string_view reason;
  };
  std::vector<Framing> framings;
  if (data.size() >= 2 && ChecksumHolds(data)) {
    framings.push_back({data.subspan(1, data.size() - 2),
                        "headerless, its flag and checksum aside: it puts the PAW signature at "
                        "0x9437 and the database passes its checks"});
  }
  framings.push_back(
      {data, "headerless: it puts the PAW signature at 0x9437 and the database passes its checks"});
  bool gave_up = false;
  for (const Framing& framing : framings) {
    Search search(framing.bytes, image_, whole_checks_);
    if (const std::optional<int> start = search.Start()) {
      Lay(framing.bytes, *start, image_);
      listed.address = *start;
      listed.laid = true;
      listed.reason = framing.reason;
      return;
    }
    gave_up = gave_up || search.GaveUp();
  }
  listed.reason = gave_up ? "headerless, and not searched whole: the tape's blocks gave " +
                                std::to_string(kWholeChecks) +
                                " places whose header passes its checks, and no more are judged"
                          : "headerless, and nowhere does it put the PAW signature at 0x9437 "
                            "with the database passing its checks";
}

}  // namespace

std::optional<std::string> ReadTape(const std::string& path, std::span<const std::uint8_t> file,
                                    libspectrum_id_t type, Spectrum& image,
                                    std::vector<TapeBlock>& blocks) {
  UseLibrary();
  ClearLibraryMessage();
  TapeHandle tape(libspectrum_tape_alloc());
  if (libspectrum_tape_read(tape.get(), file.data(), file.size(), type, path.c_str()) !=
      LIBSPECTRUM_ERROR_NONE) {
    // A read that failed can leave the tape's list of blocks pointing at what the reader had
    // already given back, and freeing the tape then crashes inside libspectrum
    // (fuzz/corpus/export/fault-crash-freeing-a-tape-that-failed-to-read). The few bytes it
    // still holds are left to the end of the run instead.
    static_cast<void>(tape.release());
    const std::string& why = LastLibraryMessage();
    return why.empty() ? std::string("libspectrum cannot read the tape") : "libspectrum: " + why;
  }
  Load load(image);
  libspectrum_tape_iterator it;
  int index = 0;
  for (libspectrum_tape_block* block = libspectrum_tape_iterator_init(&it, tape.get());
       block != nullptr; block = libspectrum_tape_iterator_next(&it)) {
    blocks.push_back(load.Block(index++, block));
  }
  return std::nullopt;
}

}  // namespace zarnel::exporter::read
