// The differences as text: a unified diff of the listings, item by item, each item under a
// heading of its own.
//
//   --- old.sna
//   +++ new.sna
//   @@ message 12 @@
//   -The door is [-locked.-]
//   +The door is {+open.+}
//   @@ process 0 entry 37 OPEN DOOR @@
//    PRESENT       3
//   -MESSAGE      12
//   +MESSAGE      13
#pragma once

#include <string>
#include <string_view>

#include "export/diff/differences.h"
#include "output/out.h"

namespace zarnel::exporter::diff {

class TextDifferences final : public Differences {
 public:
  // The names of the two snapshots, for the two lines that open the text.
  TextDifferences(std::string_view old_name, std::string_view new_name, Out& out)
      : old_name_(old_name), new_name_(new_name), out_(out) {}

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

 private:
  // Opens the item's lines with its heading, unless the lines before were the same item's.
  void Heading(const std::string& heading);
  void TextLine(char edit, std::string_view prefix, const TextChange& change);

  std::string old_name_;
  std::string new_name_;
  Out& out_;
  std::string heading_;
  bool opened_ = false;
};

}  // namespace zarnel::exporter::diff
