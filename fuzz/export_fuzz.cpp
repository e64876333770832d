// zarnel-export's JSON and listing formats over any 48K image.
//
// An input becomes an image as image_of_input.h says: a raw snapshot through Loadraw, any
// other input laid up to 0xFFFF, and the signature set.
//
// The JSON document must be whole, parse as JSON in valid UTF-8 into an object, and be what
// RapidJSON's Writer writes for that object; the listing format, with or without the tokens as
// the input's length is odd or even, must be byte for byte zarnel's listing of the same image
// and name. An output may be as long as the
// tables say, gigabytes for a crafted image; each is kept in memory up to kOutputLimit, and a
// run gives up on one that passes it, so that the fuzzer's timeout catches only what is slow
// for its length.
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cerrno>
#include <span>
#include <string>
#include <string_view>

#include "database/database.h"
#include "export/formats.h"
#include "fuzz/harness.h"
#include "fuzz/image_of_input.h"
#include "listing/listing.h"
#include "output/out.h"
#include "snapshot/spectrum.h"

namespace zarnel::fuzz::unmeasured {

// The document parses into an object, and is written as RapidJSON's Writer writes what it
// holds: written again from what was parsed, it comes back byte for byte, but for the line feed
// that ends the document.
[[gnu::noinline]] void RequireJsonObject(const std::string& json) {
  rapidjson::Document document;
  document.Parse<rapidjson::kParseValidateEncodingFlag>(json.data(), json.size());
  zarnel::fuzz::Require(!document.HasParseError() && document.IsObject());
  rapidjson::StringBuffer rewritten;
  rapidjson::Writer<rapidjson::StringBuffer> writer(rewritten);
  document.Accept(writer);
  zarnel::fuzz::Require(std::string(rewritten.GetString(), rewritten.GetSize()) + '\n' == json);
}

[[gnu::noinline]] void RequireEqual(const std::string& a, const std::string& b) {
  zarnel::fuzz::Require(a == b);
}

}  // namespace zarnel::fuzz::unmeasured

namespace {

using zarnel::fuzz::Require;

constexpr std::size_t kOutputLimit = 2 << 20;
constexpr char kName[] = "FUZZ.SNA";

// Keeps what is written up to the limit; a write past it fails, and so ends the work.
class LimitedOut final : public zarnel::Out {
 public:
  const std::string& Contents() const { return contents_; }

 private:
  int Drain(std::string_view bytes) override {
    if (bytes.size() > kOutputLimit - contents_.size()) return EFBIG;
    contents_.append(bytes);
    return 0;
  }

  std::string contents_;
};

// Discards what is written, as the progress lines of the listing.
class DiscardOut final : public zarnel::Out {
 private:
  int Drain(std::string_view) override { return 0; }
};

void CheckJson(const zarnel::Database& database) {
  zarnel::exporter::Options options;
  options.format = zarnel::exporter::Format::kJson;
  options.snapshot = kName;
  LimitedOut out;
  const bool complete =
      zarnel::exporter::WriteFormat(database, options, zarnel::SnapshotFormat::kSna, out);
  if (!out.Flush()) return;  // past the limit
  Require(complete);
  zarnel::fuzz::unmeasured::RequireJsonObject(out.Contents());
}

void CheckListing(const zarnel::Database& database, bool tokens) {
  zarnel::exporter::Options options;
  options.format = zarnel::exporter::Format::kListing;
  options.tokens = tokens;
  options.snapshot = kName;
  LimitedOut exported;
  Require(zarnel::exporter::WriteFormat(database, options, zarnel::SnapshotFormat::kSna, exported));
  if (!exported.Flush()) return;  // past the limit
  LimitedOut listed;
  DiscardOut progress;
  zarnel::WriteListing(database, kName, tokens, listed, progress);
  Require(listed.Flush() && progress.Flush());
  zarnel::fuzz::unmeasured::RequireEqual(exported.Contents(), listed.Contents());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const zarnel::Spectrum image = zarnel::fuzz::ImageOf(std::span<const std::uint8_t>(data, size));
  const zarnel::Database database(image);
  CheckJson(database);
  CheckListing(database, size % 2 == 1);
  return 0;
}
