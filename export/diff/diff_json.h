// The differences as one JSON document, each difference an object of the "changes" array as it
// is found; export/diff/zarnel-export-diff.schema.json describes it.
#pragma once

#include "export/diff/differences.h"
#include "export/json/json.h"
#include "export/json/json_writer.h"
#include "output/out.h"

namespace zarnel::exporter::diff {

class JsonDifferences final : public Differences {
 public:
  // Opens the document, naming the two snapshots.
  JsonDifferences(const SnapshotName& old_name, const SnapshotName& new_name, Out& out);

  void HeaderValue(std::string_view name, int old_value, int new_value) override;
  void WordNumber(std::string_view word, int type, std::optional<int> old_number,
                  std::optional<int> new_number) override;
  void TextDiffers(TextKind kind, int number, const TextChange& change) override;
  void ExitDiffers(int location, std::string_view direction, std::optional<int> old_to,
                   std::optional<int> new_to) override;
  void ObjectDiffers(int number, std::string_view field,
                     const std::optional<ObjectValue>& old_value,
                     const std::optional<ObjectValue>& new_value) override;
  void EntryDiffers(const EntryChange& change) override;
  bool Stopped() const override { return out_.Failed(); }

  // Closes the document with the count of differences and ends its line. False when RapidJSON
  // refused a value.
  bool Finish(std::int64_t differences);

 private:
  void Open(std::string_view section, std::string_view change);
  void Member(std::string_view key, int value);
  void Text(std::string_view key, std::string_view value);
  // A value, or null when there is none.
  void Maybe(std::string_view key, std::optional<int> value);
  void Maybe(std::string_view key, const std::optional<ObjectValue>& value);
  void Maybe(std::string_view key, const std::optional<std::string_view>& value);
  void Snapshot(std::string_view key, const SnapshotName& name);
  void Condact(const CondactStep& step);

  Out& out_;
  JsonWriter json_;
};

}  // namespace zarnel::exporter::diff
