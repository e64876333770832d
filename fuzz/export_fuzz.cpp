// zarnel-export's JSON, listing, HTML and PO formats, its diff, and the archive's records, over
// any 48K image.
//
// An input becomes an image as image_of_input.h says: a raw snapshot through Loadraw, any
// other input laid up to 0xFFFF, and the signature set.
//
// An output may be as long as the tables say, gigabytes for a crafted image: each is kept in
// memory up to kOutputLimit, where its writer stops, and is checked on what was written, so that
// the work for one input is bounded and the fuzzer's timeout catches only what is slow for its
// length.
//
// - The JSON document parses as JSON in valid UTF-8 and is what RapidJSON's Writer writes for
//   what it holds. As a document of version 2, every use in its references points at a condact
//   parameter of an existing entry and condact, of the kind and number it is listed under and
//   in its condact's class, and every condact without a name has no class; when it is whole,
//   every parameter that names something is one of the uses. A document cut at the limit is the
//   beginning of such a document: written again by the Writer it comes back byte for byte, and,
//   closed where it was cut, its references hold as far as they go.
// - The listing format, with or without the tokens as the input's length is odd or even, is byte
//   for byte zarnel's listing of the same image and name, as far as either goes.
// - The page's ids are unique and its links are to ids; on a whole page every link is to an id of
//   the page.
// - The PO file, when it is whole within the limit, is valid UTF-8. Its fingerprint hashes the
//   whole JSON document before it writes anything, so it is written only where that document
//   was whole.
// - The diff of a database with itself is empty; against the demo game, its document is whole
//   within the limit, parses, and counts its changes. The diff reads both databases whole
//   before it writes anything, so it is taken only where the JSON document was whole.
// - The archive's record of the image as a .SNA file, and of the input itself as a file of
//   other names (.TAP among them, so that libspectrum reads it as a tape), is a JSON object whose
//   plausibility holds exactly when all its checks do; a game's document in the record is the
//   single-file export's document.
#include <rapidjson/document.h>
#include <rapidjson/encodedstream.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>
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

// Whether an object has every one of these members: in a document closed where it was cut, the
// last object of each level may lack some, and its last array may be cut short.
bool HasAll(const rapidjson::Value& object, std::initializer_list<const char*> keys) {
  if (!object.IsObject()) return false;
  for (const char* key : keys) {
    if (!object.HasMember(key)) return false;
  }
  return true;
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

// The parameters of the processes that name something; each condact without a name has no
// class.
std::size_t NamingParameters(const rapidjson::Value& processes) {
  std::size_t naming = 0;
  for (const rapidjson::Value& process : processes.GetArray()) {
    if (!HasAll(process, {"entries"})) continue;
    const rapidjson::Value& entries = process["entries"];
    for (rapidjson::SizeType e = 0; e < entries.Size(); ++e) {
      if (!HasAll(entries[e], {"index"})) continue;
      zarnel::fuzz::Require(entries[e]["index"].GetUint() == e);
      if (!HasAll(entries[e], {"condacts"})) continue;
      for (const rapidjson::Value& condact : entries[e]["condacts"].GetArray()) {
        if (!HasAll(condact, {"name", "class"})) continue;
        zarnel::fuzz::Require(condact["name"].IsNull() == condact["class"].IsNull());
        if (!HasAll(condact, {"parameters"})) continue;
        for (const rapidjson::Value& parameter : condact["parameters"].GetArray()) {
          if (HasAll(parameter, {"kind"}) && StringOf(parameter["kind"]) != "value") ++naming;
        }
      }
    }
  }
  return naming;
}

// One use of an item: a parameter of an existing entry and condact, of the item's kind and
// number, in the use's class.
void RequireUseIsAParameter(const rapidjson::Value& processes, const rapidjson::Value& use,
                            std::string_view kind, int number) {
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
  zarnel::fuzz::Require(parameter["value"].GetInt() == number);
  zarnel::fuzz::Require(use["class"] == condact["class"]);
}

// The references of a document of version 2 and its parameters are one and the same. In a
// document cut before its end, the references are checked as far as they go: the processes
// come before them, whole.
[[gnu::noinline]] void RequireReferencesAreTheParameters(const rapidjson::Document& document,
                                                         bool whole) {
  if (!HasAll(document, {"version"})) return;
  zarnel::fuzz::Require(document["version"].GetInt() == 2);
  if (!HasAll(document, {"processes"})) return;
  const rapidjson::Value& processes = document["processes"];
  const std::size_t naming = NamingParameters(processes);
  if (!HasAll(document, {"references"})) return;
  std::size_t uses = 0;
  for (const auto& list : document["references"].GetObject()) {
    int previous_item = -1;
    for (const rapidjson::Value& item : list.value.GetArray()) {
      if (!HasAll(item, {"number", "used_by"})) continue;
      const std::string_view kind = KindOfReferences(StringOf(list.name), item);
      const int number = item["number"].GetInt();
      const int this_item = number * 8 + (item.HasMember("type") ? item["type"].GetInt() : 0);
      zarnel::fuzz::Require(previous_item < this_item);
      previous_item = this_item;
      zarnel::fuzz::Require(!whole || !item["used_by"].Empty());
      std::array<unsigned, 4> previous_use{};
      bool first_use = true;
      for (const rapidjson::Value& use : item["used_by"].GetArray()) {
        if (!HasAll(use, {"process", "entry", "condact", "parameter", "class"})) continue;
        const std::array<unsigned, 4> this_use = {use["process"].GetUint(), use["entry"].GetUint(),
                                                  use["condact"].GetUint(),
                                                  use["parameter"].GetUint()};
        zarnel::fuzz::Require(first_use || previous_use < this_use);
        previous_use = this_use;
        first_use = false;
        RequireUseIsAParameter(processes, use, kind, number);
        ++uses;
      }
    }
  }
  // Each use points at a parameter of its kind and number, no two at the same one (items and
  // uses are in ascending order): as many as there are such parameters, they are all of them.
  zarnel::fuzz::Require(whole ? uses == naming : uses <= naming);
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
  RequireReferencesAreTheParameters(document, true);
}

// Hands what the reader parses to RapidJSON's Writer, and keeps the levels still open, so that
// the document can be closed where its text ends. A key is written with its value: a key whose
// value was cut away is left out.
class Rewriter {
 public:
  using Ch = char;
  explicit Rewriter(rapidjson::StringBuffer& buffer) : writer_(buffer) {}

  bool Null() { return WriteKey() && writer_.Null(); }
  bool Bool(bool b) { return WriteKey() && writer_.Bool(b); }
  bool Int(int i) { return WriteKey() && writer_.Int(i); }
  bool Uint(unsigned u) { return WriteKey() && writer_.Uint(u); }
  bool Int64(std::int64_t i) { return WriteKey() && writer_.Int64(i); }
  bool Uint64(std::uint64_t u) { return WriteKey() && writer_.Uint64(u); }
  bool Double(double d) { return WriteKey() && writer_.Double(d); }
  bool RawNumber(const Ch* text, rapidjson::SizeType length, bool) {
    return WriteKey() && writer_.RawValue(text, length, rapidjson::kNumberType);
  }
  bool String(const Ch* text, rapidjson::SizeType length, bool) {
    return WriteKey() && writer_.String(text, length);
  }
  bool Key(const Ch* text, rapidjson::SizeType length, bool) {
    key_.assign(text, length);
    key_pending_ = true;
    return true;
  }
  bool StartObject() {
    open_.push_back('}');
    return WriteKey() && writer_.StartObject();
  }
  bool EndObject(rapidjson::SizeType) {
    open_.pop_back();
    return writer_.EndObject();
  }
  bool StartArray() {
    open_.push_back(']');
    return WriteKey() && writer_.StartArray();
  }
  bool EndArray(rapidjson::SizeType) {
    open_.pop_back();
    return writer_.EndArray();
  }

  // Ends every level still open.
  void CloseAll() {
    key_pending_ = false;
    while (!open_.empty()) {
      if (open_.back() == '}') {
        EndObject(0);
      } else {
        EndArray(0);
      }
    }
  }

 private:
  bool WriteKey() {
    if (!key_pending_) return true;
    key_pending_ = false;
    return writer_.Key(key_.data(), static_cast<rapidjson::SizeType>(key_.size()));
  }

  rapidjson::Writer<rapidjson::StringBuffer> writer_;
  std::string open_;  // the closing character of each level open, innermost last
  std::string key_;   // the last key, written with its value
  bool key_pending_ = false;
};

// A document cut where its writer reached the limit: the beginning of a document as RapidJSON's
// Writer writes it, which goes on where it was cut, and whose references, closed there, hold as
// far as they go.
[[gnu::noinline]] void RequireJsonBeginning(const std::string& json) {
  rapidjson::StringBuffer rewritten;
  Rewriter rewriter(rewritten);
  rapidjson::MemoryStream memory(json.data(), json.size());
  rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> input(memory);
  rapidjson::Reader reader;
  const rapidjson::ParseResult parsed =
      reader.Parse<rapidjson::kParseValidateEncodingFlag>(input, rewriter);
  zarnel::fuzz::Require(parsed.IsError());  // it goes on
  // Parsed up to its end, but for an escape or a character of several bytes that the cut split.
  const std::string_view unparsed = std::string_view(json).substr(parsed.Offset());
  zarnel::fuzz::Require(unparsed.empty() || (unparsed.size() < 6 && unparsed[0] == '\\') ||
                        (unparsed.size() < 4 && static_cast<unsigned char>(unparsed[0]) >= 0xC0));
  const std::string_view as_written(rewritten.GetString(), rewritten.GetSize());
  zarnel::fuzz::Require(std::string_view(json).starts_with(as_written));
  rewriter.CloseAll();
  rapidjson::Document document;
  document.Parse(rewritten.GetString(), rewritten.GetSize());
  zarnel::fuzz::Require(!document.HasParseError() && document.IsObject());
  RequireReferencesAreTheParameters(document, false);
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

// Every id once, every link to an id; on a whole page, to an id of the page. A page cut at the
// limit is looked at up to its last whole tag.
[[gnu::noinline]] void RequireLinksResolve(std::string_view page, bool whole) {
  if (whole) {
    zarnel::fuzz::Require(page.ends_with("</html>\n"));
  } else {
    page = page.substr(0, page.rfind('>') + 1);
  }
  std::unordered_set<std::string_view> ids;
  EachAttribute(page, " id=\"",
                [&](std::string_view id) { zarnel::fuzz::Require(ids.insert(id).second); });
  EachAttribute(page, " href=\"", [&](std::string_view href) {
    zarnel::fuzz::Require(href.starts_with('#'));
    zarnel::fuzz::Require(!whole || ids.contains(href.substr(1)));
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
  if (record["document"].IsNull()) return;  // not plausible, and not forced
  zarnel::fuzz::Require(record["document"]["checks"] == record["checks"]);
}

[[gnu::noinline]] void RequireEqual(std::string_view a, std::string_view b) {
  zarnel::fuzz::Require(a == b);
}

}  // namespace zarnel::fuzz::unmeasured

namespace {

using zarnel::fuzz::Require;

// Each output is kept up to this, more than ten times the demo game's page (35 KB) and JSON
// (22 KB); past it, the writer stops, and what was written is checked.
constexpr std::size_t kOutputLimit = 512 << 10;
constexpr char kName[] = "FUZZ.SNA";

// Keeps what is written up to the limit; a write past it fails, and so ends the work.
class LimitedOut final : public zarnel::Out {
 public:
  explicit LimitedOut(std::size_t limit = kOutputLimit) : limit_(limit) {}
  const std::string& Contents() const { return contents_; }

 private:
  int Drain(std::string_view bytes) override {
    if (bytes.size() > limit_ - contents_.size()) return EFBIG;
    contents_.append(bytes);
    return 0;
  }

  std::size_t limit_;
  std::string contents_;
};

// The document; empty when it was cut at the limit.
std::string CheckJson(const zarnel::Database& database) {
  zarnel::exporter::Options options;
  options.format = zarnel::exporter::Format::kJson;
  options.snapshot = kName;
  LimitedOut out;
  const bool complete =
      zarnel::exporter::WriteFormat(database, options, zarnel::SnapshotFormat::kSna, out);
  if (!out.Flush()) {
    Require(out.Error() == EFBIG);
    zarnel::fuzz::unmeasured::RequireJsonBeginning(out.Contents());
    return {};
  }
  Require(complete);
  zarnel::fuzz::unmeasured::RequireJsonObject(out.Contents());
  return out.Contents();
}

// The most a record's document may take here, as the other outputs; a file whose document
// passes it gives an error record.
constexpr std::size_t kDocumentCap = kOutputLimit;
// A record's line holds its document, its checks and hashes and, for a tape, a description of
// each block: an input of 49190 bytes has at most 24595 blocks, each described in a few hundred
// bytes.
constexpr std::size_t kRecordLimit = kDocumentCap + (8 << 20);

// The record of a file, and its document.
std::string CheckRecord(const std::string& path, std::span<const std::uint8_t> bytes) {
  zarnel::exporter::archive::RecordOptions options;
  options.force = true;  // the document of every game, so that it is checked
  options.document_cap = kDocumentCap;
  zarnel::exporter::archive::Record record =
      zarnel::exporter::archive::RecordOfBytes(path, bytes, options);
  LimitedOut out(kRecordLimit);
  Require(zarnel::exporter::archive::WriteJsonLine(record, out) && out.Flush());
  zarnel::fuzz::unmeasured::RequireRecord(out.Contents());
  if (!record.game || !record.game->document) return {};
  return record.game->document->Joined();
}

// The listing format and zarnel's listing, each as far as the limit.
void CheckListing(const zarnel::Database& database, bool tokens) {
  zarnel::exporter::Options options;
  options.format = zarnel::exporter::Format::kListing;
  options.tokens = tokens;
  options.snapshot = kName;
  LimitedOut exported;
  Require(zarnel::exporter::WriteFormat(database, options, zarnel::SnapshotFormat::kSna, exported));
  const bool exported_whole = exported.Flush();
  LimitedOut listed;
  zarnel::DiscardOut progress;
  zarnel::WriteListing(database, kName, tokens, listed, progress);
  Require(listed.Flush() == exported_whole && progress.Flush());
  zarnel::fuzz::unmeasured::RequireEqual(exported.Contents(), listed.Contents());
}

void CheckHtml(const zarnel::Database& database) {
  zarnel::exporter::Options options;
  options.format = zarnel::exporter::Format::kHtml;
  options.snapshot = kName;
  LimitedOut out;
  Require(zarnel::exporter::WriteFormat(database, options, zarnel::SnapshotFormat::kSna, out));
  const bool whole = out.Flush();
  Require(whole || out.Error() == EFBIG);
  zarnel::fuzz::unmeasured::RequireLinksResolve(out.Contents(), whole);
}

// The diff of a database with itself is empty; against the demo game, its document is whole
// within the limit, parses, and counts its changes. The diff compares the two databases whole,
// texts and all, before it writes: it is taken only of a database whose JSON document, which
// holds all of that, was whole within the limit.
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
  const std::string json = CheckJson(database);
  CheckListing(database, size % 2 == 1);
  CheckHtml(database);
  // The diff reads both databases whole, and the PO file hashes the whole JSON document, before
  // either writes: both only where that document was whole within the limit.
  if (!json.empty()) {
    CheckDiff(database);
    CheckPo(database);
  }
  std::vector<std::uint8_t> sna(zarnel::kSnaHeaderLength);
  sna.insert(sna.end(), image.Ram().begin(), image.Ram().end());
  const std::string document = CheckRecord(kName, sna);
  // A record's document is the single-file export's, both whole.
  if (!json.empty() && !document.empty()) {
    zarnel::fuzz::unmeasured::RequireEqual(document + '\n', json);
  }
  // Not named .Z80: a raw snapshot gives the image above, a file libspectrum tells by its content
  // (a .TZX) its image, any other input no game.
  CheckRecord("FUZZ.BIN", std::span<const std::uint8_t>(data, size));
  // Named .TAP, a format with no mark of its own: the input read as a tape, block by block.
  CheckRecord("FUZZ.TAP", std::span<const std::uint8_t>(data, size));
  return 0;
}
