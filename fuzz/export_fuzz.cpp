// zarnel-export's JSON, listing, HTML and PO formats, and its diff, over any 48K image.
//
// An input becomes an image as image_of_input.h says: a raw snapshot through Loadraw, any
// other input laid up to 0xFFFF, and the signature set.
//
// The JSON document must be whole, parse as JSON in valid UTF-8 into an object, and be what
// RapidJSON's Writer writes for that object; as a document of version 2, every use in its
// references must point at a condact parameter of an existing entry and condact, of the kind
// and number it is listed under and in its condact's class, every parameter that names
// something must be one of the uses, and every condact without a name without a class; the listing
// format, with or without the tokens as the input's length is odd or even, must be byte for byte
// zarnel's listing of the same image and name. The archive's record of the image as a .SNA file,
// and of the input itself as a file of other names (.TAP among them, so that libspectrum reads it
// as a tape), must be a JSON object whose plausibility holds
// exactly when all its checks do. The page must be whole, every id in it unique and every link to
// an id of the page. An output may be as long as the tables say, gigabytes for a crafted image;
// each is kept in memory up to kOutputLimit, and a run gives up on one that passes it, so that the
// fuzzer's timeout catches only what is slow for its length.
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <array>
#include <cerrno>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "database/database.h"
#include "export/archive/json_lines.h"
#include "export/archive/record.h"
#include "export/diff/diff.h"
#include "export/formats.h"
#include "export/json/json_writer.h"
#include "export/po/po.h"
#include "fuzz/harness.h"
#include "fuzz/image_of_input.h"
#include "listing/listing.h"
#include "output/discard_out.h"
#include "output/out.h"
#include "snapshot/loadraw.h"
#include "snapshot/spectrum.h"
#include "tests/demo/demo_game.h"
#include "tests/kit/paw_game.h"

namespace zarnel::fuzz::unmeasured {

std::string_view StringOf(const rapidjson::Value& value) {
  return {value.GetString(), value.GetStringLength()};
}

// The kind of parameter that each list of the references is of; for words, by word type.
std::string_view KindOfReferences(std::string_view key, const rapidjson::Value& item) {
  if (key == "words") {
    constexpr std::string_view kWordKinds[] = {"", "adverb", "noun", "adjective", "preposition"};
    const int type = item["type"].GetInt();
    zarnel::fuzz::Require(type >= 1 && type <= 4);
    return kWordKinds[type];
  }
  constexpr std::pair<std::string_view, std::string_view> kKinds[] = {
      {"locations", "location"},
      {"objects", "object"},
      {"flags", "flag"},
      {"messages", "message"},
      {"system_messages", "system_message"},
      {"processes", "process"}};
  for (const auto& [list, kind] : kKinds) {
    if (list == key) return kind;
  }
  zarnel::fuzz::Require(false);
  return {};
}

// The references of a document of version 2 and its parameters are one and the same.
[[gnu::noinline]] void RequireReferencesAreTheParameters(const rapidjson::Document& document) {
  zarnel::fuzz::Require(document["version"].GetInt() == 2);
  const rapidjson::Value& processes = document["processes"];
  std::size_t naming = 0;  // parameters that name something
  for (const rapidjson::Value& process : processes.GetArray()) {
    const rapidjson::Value& entries = process["entries"];
    for (rapidjson::SizeType e = 0; e < entries.Size(); ++e) {
      zarnel::fuzz::Require(entries[e]["index"].GetUint() == e);
      for (const rapidjson::Value& condact : entries[e]["condacts"].GetArray()) {
        zarnel::fuzz::Require(condact["name"].IsNull() == condact["class"].IsNull());
        for (const rapidjson::Value& parameter : condact["parameters"].GetArray()) {
          if (StringOf(parameter["kind"]) != "value") ++naming;
        }
      }
    }
  }
  std::size_t uses = 0;
  for (const auto& list : document["references"].GetObject()) {
    int previous_item = -1;
    for (const rapidjson::Value& item : list.value.GetArray()) {
      const std::string_view kind = KindOfReferences(StringOf(list.name), item);
      const int this_item =
          item["number"].GetInt() * 8 + (item.HasMember("type") ? item["type"].GetInt() : 0);
      zarnel::fuzz::Require(previous_item < this_item);
      previous_item = this_item;
      zarnel::fuzz::Require(!item["used_by"].Empty());
      std::array<unsigned, 4> previous_use{};
      bool first_use = true;
      for (const rapidjson::Value& use : item["used_by"].GetArray()) {
        const std::array<unsigned, 4> this_use = {use["process"].GetUint(), use["entry"].GetUint(),
                                                  use["condact"].GetUint(),
                                                  use["parameter"].GetUint()};
        zarnel::fuzz::Require(first_use || previous_use < this_use);
        previous_use = this_use;
        first_use = false;
        const rapidjson::SizeType p = use["process"].GetUint();
        zarnel::fuzz::Require(p < processes.Size());
        const rapidjson::Value& entries = processes[p]["entries"];
        zarnel::fuzz::Require(use["entry"].GetUint() < entries.Size());
        const rapidjson::Value& condacts = entries[use["entry"].GetUint()]["condacts"];
        zarnel::fuzz::Require(use["condact"].GetUint() < condacts.Size());
        const rapidjson::Value& condact = condacts[use["condact"].GetUint()];
        zarnel::fuzz::Require(use["parameter"].GetUint() < condact["parameters"].Size());
        const rapidjson::Value& parameter = condact["parameters"][use["parameter"].GetUint()];
        zarnel::fuzz::Require(StringOf(parameter["kind"]) == kind);
        zarnel::fuzz::Require(parameter["value"].GetInt() == item["number"].GetInt());
        zarnel::fuzz::Require(use["class"] == condact["class"]);
        ++uses;
      }
    }
  }
  // Each use points at a parameter of its kind and number, no two at the same one (items and
  // uses are in ascending order): as many as there are such parameters, they are all of them.
  zarnel::fuzz::Require(uses == naming);
}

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
  RequireReferencesAreTheParameters(document);
}

// Each value of the attribute name="..." in page, handed to see. The page escapes every double
// quote inside a value.
template <class See>
void EachAttribute(std::string_view page, std::string_view name, See see) {
  for (std::size_t at = page.find(name); at != std::string_view::npos; at = page.find(name, at)) {
    at += name.size();
    const std::size_t end = page.find('"', at);
    zarnel::fuzz::Require(end != std::string_view::npos);
    see(page.substr(at, end - at));
    at = end;
  }
}

[[gnu::noinline]] void RequireLinksResolve(const std::string& page) {
  zarnel::fuzz::Require(page.ends_with("</html>\n"));
  std::unordered_set<std::string_view> ids;
  EachAttribute(page, " id=\"",
                [&](std::string_view id) { zarnel::fuzz::Require(ids.insert(id).second); });
  EachAttribute(page, " href=\"", [&](std::string_view href) {
    zarnel::fuzz::Require(href.starts_with('#') && ids.contains(href.substr(1)));
  });
}

// A record of an archive run: an object; a game's "plausible" is true exactly when every
// check's "ok" is, and the document's checks are the record's.
[[gnu::noinline]] void RequireRecord(const std::string& line) {
  zarnel::fuzz::Require(!line.empty() && line.back() == '\n');
  rapidjson::Document record;
  record.Parse<rapidjson::kParseValidateEncodingFlag>(line.data(), line.size() - 1);
  zarnel::fuzz::Require(!record.HasParseError() && record.IsObject() && record.HasMember("status"));
  if (record["status"] != "game") {
    zarnel::fuzz::Require(record.HasMember("error") && record["error"]["status"].IsInt());
    return;
  }
  bool all_ok = true;
  for (const rapidjson::Value& check : record["checks"].GetArray()) {
    all_ok = all_ok && check["ok"].GetBool();
  }
  zarnel::fuzz::Require(record["plausible"].GetBool() == all_ok);
  zarnel::fuzz::Require(record["document"]["checks"] == record["checks"]);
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

// The document, when it is whole within the limit.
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

// The most a record's document may take here: its line, with the checks and the hashes, fits
// the limit, and a file whose document passes it gives an error record.
constexpr std::size_t kDocumentCap = kOutputLimit - (64 << 10);

// The records of a file.
void CheckRecord(const std::string& path, std::span<const std::uint8_t> bytes) {
  zarnel::exporter::archive::RecordOptions options;
  options.force = true;  // the document of every game, so that it is checked
  options.document_cap = kDocumentCap;
  const zarnel::exporter::archive::Record record =
      zarnel::exporter::archive::RecordOfBytes(path, bytes, options);
  LimitedOut out;
  Require(zarnel::exporter::archive::WriteJsonLine(record, out) && out.Flush());
  zarnel::fuzz::unmeasured::RequireRecord(out.Contents());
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
  zarnel::DiscardOut progress;
  zarnel::WriteListing(database, kName, tokens, listed, progress);
  Require(listed.Flush() && progress.Flush());
  zarnel::fuzz::unmeasured::RequireEqual(exported.Contents(), listed.Contents());
}

void CheckHtml(const zarnel::Database& database) {
  zarnel::exporter::Options options;
  options.format = zarnel::exporter::Format::kHtml;
  options.snapshot = kName;
  LimitedOut out;
  Require(zarnel::exporter::WriteFormat(database, options, zarnel::SnapshotFormat::kSna, out));
  if (!out.Flush()) return;  // past the limit
  zarnel::fuzz::unmeasured::RequireLinksResolve(out.Contents());
}

// The diff of a database with itself is empty; against the demo game, its document is whole
// within the limit, parses, and counts its changes.
void CheckDiff(const zarnel::Database& database) {
  static const zarnel::Spectrum demo_image = zarnel::kit::Lay(zarnel::kit::DemoGame());
  const zarnel::Database demo(demo_image);
  LimitedOut same;
  const zarnel::exporter::DiffResult none =
      zarnel::exporter::WriteDiff(database, {kName, "sna"}, database, {kName, "sna"}, false, same);
  Require(none.differences == 0 && same.Flush() && same.Contents().empty());
  LimitedOut out;
  const zarnel::exporter::DiffResult result =
      zarnel::exporter::WriteDiff(demo, {"DEMO.SNA", "sna"}, database, {kName, "sna"}, true, out);
  if (!out.Flush()) return;  // past the limit
  Require(result.taken);
  rapidjson::Document document;
  document.Parse<rapidjson::kParseValidateEncodingFlag>(out.Contents().data(),
                                                        out.Contents().size());
  Require(!document.HasParseError() && document.IsObject());
  Require(document["differences"].GetInt64() == result.differences &&
          document["changes"].Size() == result.differences);
}

// The PO file, when it is whole within the limit, is valid UTF-8.
void CheckPo(const zarnel::Database& database) {
  LimitedOut out;
  const bool taken = zarnel::exporter::WritePo({database, kName}, out);
  if (!out.Flush()) return;  // past the limit
  Require(taken && zarnel::exporter::JsonWriter::Takes(out.Contents()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const zarnel::Spectrum image = zarnel::fuzz::ImageOf(std::span<const std::uint8_t>(data, size));
  const zarnel::Database database(image);
  CheckJson(database);
  CheckListing(database, size % 2 == 1);
  CheckHtml(database);
  CheckDiff(database);
  CheckPo(database);
  std::vector<std::uint8_t> sna(zarnel::kSnaHeaderLength);
  sna.insert(sna.end(), image.Ram().begin(), image.Ram().end());
  CheckRecord("FUZZ.SNA", sna);
  // Not named .Z80: a raw snapshot gives the image above, a file libspectrum tells by its content
  // (a .TZX) its image, any other input no game.
  CheckRecord("FUZZ.BIN", std::span<const std::uint8_t>(data, size));
  // Named .TAP, a format with no mark of its own: the input read as a tape, block by block.
  CheckRecord("FUZZ.TAP", std::span<const std::uint8_t>(data, size));
  return 0;
}
