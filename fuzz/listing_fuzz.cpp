// The raw loader and the whole listing over any 48K image.
//
// An input becomes an image as image_of_input.h says: a raw snapshot through Loadraw, any
// other input laid up to 0xFFFF, and the signature set.
//
// The listing is written twice, without and with -A, into streams that keep nothing: both runs
// must end, the second one must be longer (it adds the Compression data section), and no write
// may fail. A listing may be as long as its tables say, gigabytes for a crafted image, at a cost
// per byte that the benchmark measures; the listing's stream fails once past kListingLimit,
// which ends the listing, and the run gives up on it, so that the fuzzer's timeout catches only
// what is slow for its length.
#include <cerrno>
#include <optional>
#include <span>

#include "database/database.h"
#include "fuzz/harness.h"
#include "fuzz/image_of_input.h"
#include "fuzz/limited_out.h"
#include "listing/listing.h"
#include "output/memory_out.h"
#include "snapshot/spectrum.h"

namespace {

using zarnel::fuzz::Require;

constexpr std::uint64_t kListingLimit = 2 << 20;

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
  const zarnel::Spectrum image = zarnel::fuzz::ImageOf(std::span<const std::uint8_t>(data, size));
  const zarnel::Database database(image);
  const std::optional<Written> plain = List(database, false);
  if (!plain) return 0;  // with -A it is longer still
  const std::optional<Written> with_tokens = List(database, true);
  if (!with_tokens) return 0;
  Require(with_tokens->listing > plain->listing && with_tokens->progress > plain->progress);
  return 0;
}
