#include "export/po/fingerprint.h"

#include "export/archive/hashes.h"
#include "export/json/json.h"
#include "output/out.h"

namespace zarnel::exporter::po {

namespace {

// Hashes a document as it is written, but for its snapshot member and its line end. The member
// comes first in the document, and its place is known as soon as it is written: the bytes are
// held until then. The last byte is held back, for the line end.
class FingerprintOut final : public Out {
 public:
  explicit FingerprintOut(const SnapshotMember& member) : member_(member) {}
  std::string Hex() {
    Flush();
    Settle();
    if (last_.has_value() && *last_ != '\n') sha1_.Add(std::string_view(&*last_, 1));
    return sha1_.Hex();
  }

 private:
  int Drain(std::string_view bytes) override {
    if (!settled_) {
      held_.append(bytes);
      if (member_.end != 0) Settle();
      return 0;
    }
    Hash(bytes);
    return 0;
  }
  void Settle() {
    if (settled_) return;
    settled_ = true;
    const std::string held = std::move(held_);
    const std::string_view bytes = held;
    Hash(bytes.substr(0, member_.begin));
    Hash(bytes.substr(std::min<std::size_t>(member_.end, bytes.size())));
  }
  void Hash(std::string_view bytes) {
    if (bytes.empty()) return;
    if (last_.has_value()) sha1_.Add(std::string_view(&*last_, 1));
    sha1_.Add(bytes.substr(0, bytes.size() - 1));
    last_ = bytes.back();
  }

  const SnapshotMember& member_;
  archive::Sha1 sha1_;
  std::string held_;
  bool settled_ = false;
  std::optional<char> last_;
};

}  // namespace

std::optional<std::string> Fingerprint(const Database& database) {
  SnapshotMember member;
  FingerprintOut out(member);
  if (!WriteJson(database, {"", "sna"}, out, &member)) return std::nullopt;
  return out.Hex();
}

}  // namespace zarnel::exporter::po
