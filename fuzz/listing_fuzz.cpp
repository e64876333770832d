// The raw loader and the whole listing over any 48K image.
//
// How an input becomes an image: an input of 49179 or 49190 bytes is a .SNA or .SP file and
// goes through Loadraw, as in the program. Any other input is laid so that its last byte lands
// at 0xFFFF: its last 41984 bytes fill 0x5C00 to 0xFFFF (a shorter input fills the top of that
// range and the rest stays zero). For the raw sizes this is exactly what Loadraw does, so a
// mutation that changes the length of a .SNA seed in its header keeps the same image. Then the
// signature byte at 0x9437 is set to 16, since without it the program never reaches the
// listing.
//
// The listing is written twice, without and with -A, into streams that keep nothing: both runs
// must end, the second one must be longer (it adds the Compression data section), and no write
// may fail. A listing may be as long as its tables say, gigabytes for a crafted image, at a cost
// per byte that the benchmark measures; the listing's stream fails once past kListingLimit,
// which ends the listing, and the run gives up on it, so that the fuzzer's timeout catches only
// what is slow for its length.
#include <algorithm>
#include <cerrno>
#include <optional>
#include <span>

#include "database/database.h"
#include "fuzz/harness.h"
#include "fuzz/limited_out.h"
#include "listing/listing.h"
#include "output/memory_out.h"
#include "snapshot/loadraw.h"
#include "snapshot/spectrum.h"

namespace {

using zarnel::fuzz::Require;

constexpr std::size_t kLoadedBytes = 0x10000 - 0x5C00;  // 41984
constexpr std::uint64_t kListingLimit = 2 << 20;

zarnel::Spectrum Image(std::span<const std::uint8_t> input) {
  zarnel::Spectrum image;
  if (input.size() == zarnel::kSnaSize) {
    zarnel::Loadraw(input, zarnel::kSnaHeaderLength, image);
  } else if (input.size() == zarnel::kSpSize) {
    zarnel::Loadraw(input, zarnel::kSpHeaderLength, image);
  } else {
    const std::span<const std::uint8_t> top = input.last(std::min(input.size(), kLoadedBytes));
    std::copy(top.begin(), top.end(), image.Ram().end() - static_cast<std::ptrdiff_t>(top.size()));
  }
  image.Ram()[zarnel::kSignatureAddress - zarnel::kImageFirst] = zarnel::kSignature;
  return image;
}

struct Written {
  std::uint64_t listing = 0;
  std::uint64_t progress = 0;
};

// What a listing wrote, or nothing when it passed the limit.
std::optional<Written> List(const zarnel::Database& database, bool abrevon) {
  zarnel::fuzz::LimitedOut fout(kListingLimit);
  zarnel::DiscardOut con;
  zarnel::WriteListing(database, "FUZZ.SNA", abrevon, fout, con);
  Require(con.Flush());
  if (!fout.Flush()) {
    Require(fout.Error() == EFBIG);  // the limit, and no other failure
    return std::nullopt;
  }
  return Written{fout.Bytes(), con.Bytes()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const zarnel::Spectrum image = Image(std::span<const std::uint8_t>(data, size));
  const zarnel::Database database(image);
  const std::optional<Written> plain = List(database, false);
  if (!plain) return 0;  // with -A it is longer still
  const std::optional<Written> with_tokens = List(database, true);
  if (!with_tokens) return 0;
  Require(with_tokens->listing > plain->listing && with_tokens->progress > plain->progress);
  return 0;
}
