// The .Z80 loader over the raw bytes of a file.
//
// Each input is loaded twice, into an image of zeros and into an image of 0xFF bytes. The
// results must agree, and the two images may differ only where no block wrote: there the first
// still holds 0 and the second 0xFF. So a load neither depends on anything but its bytes nor
// leaves any trace outside what its blocks decode to.
#include <cstring>
#include <span>

#include "fuzz/harness.h"
#include "snapshot/spectrum.h"
#include "snapshot/z80load/z80load.h"

namespace {

using zarnel::fuzz::Require;

bool KnownResult(zarnel::Z80Result result) {
  switch (result) {
    case zarnel::kZ80Loaded:
    case zarnel::kZ80BadVersion:
    case zarnel::kZ80Not48K:
    case zarnel::kZ80Truncated:
      return true;
    case zarnel::kZ80Unreadable:  // there is no file to fail to read
      return false;
  }
  return false;
}

}  // namespace

namespace zarnel::fuzz::unmeasured {

// True when each byte is the same in both images, or 0 in the first and 0xFF in the second.
// Eight bytes at a time, without a branch: where the bytes differ, their xor must be 0xFF and
// the first one 0.
[[gnu::noinline]] bool OnlyUnwrittenBytesDiffer(const Spectrum& zeros, const Spectrum& ones) {
  constexpr std::uint64_t kLowBits = 0x0101010101010101;
  std::uint64_t wrong = 0;
  for (std::size_t at = 0; at < kImageSize; at += sizeof(std::uint64_t)) {
    std::uint64_t zero = 0;
    std::uint64_t one = 0;
    std::memcpy(&zero, zeros.Ram().data() + at, sizeof zero);
    std::memcpy(&one, ones.Ram().data() + at, sizeof one);
    const std::uint64_t differ = zero ^ one;
    wrong |= (zero & differ) | (differ ^ ((differ & kLowBits) * 0xFF));
  }
  return wrong == 0;
}

}  // namespace zarnel::fuzz::unmeasured

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> file(data, size);
  zarnel::Spectrum zeros;
  zarnel::Spectrum ones;
  ones.Ram().fill(0xFF);
  const zarnel::Z80Result result = zarnel::Loadz80(file, zeros);
  Require(KnownResult(result));
  Require(zarnel::Loadz80(file, ones) == result);
  Require(zarnel::fuzz::unmeasured::OnlyUnwrittenBytesDiffer(zeros, ones));
  return 0;
}
