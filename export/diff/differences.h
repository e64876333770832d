// What differs between two databases, handed to a writer one difference at a time, in the order
// of the listing: the header, the vocabulary, the texts, the connections, the objects, the
// processes and the tokens. Nothing is kept once it is handed on.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "database/processes.h"
#include "export/diff/alignment.h"

namespace zarnel::exporter::diff {

// A run of a text's words, or of the blanks between them, that both texts share, or that one
// of them alone holds.
struct Piece {
  Edit edit;
  std::string_view text;
};

// A text, in the form the export writes it, that one database holds and the other lacks, or
// that differs between them; pieces align the words of a changed text (empty when one side
// lacks it, or when a text is too long to be aligned word by word).
struct TextChange {
  std::optional<std::string_view> old_text;
  std::optional<std::string_view> new_text;
  std::vector<Piece> pieces;
};

enum class TextKind { kMessage, kSystemMessage, kLocation, kObjectName, kToken };

// A value of an object: a number, a yes or no, or a word (or where the object starts, when that
// is no location).
using ObjectValue = std::variant<int, bool, std::string>;

struct CondactStep {
  Edit edit;
  CondactLine line;
};

// An entry that one process holds and the other lacks, or whose condacts differ: its index in
// each process that holds it, its verb and noun as the listing shows them, and its condacts
// aligned.
struct EntryChange {
  int process = 0;
  std::optional<int> old_index;
  std::optional<int> new_index;
  std::string verb;
  std::string noun;
  std::vector<CondactStep> condacts;
};

class Differences {
 public:
  virtual ~Differences() = default;

  // A count or a default colour of the header: "messages", "ink", ...
  virtual void HeaderValue(std::string_view name, int old_value, int new_value) = 0;
  // A word, by its characters and type, that one vocabulary lacks (its number there absent) or
  // that has another number.
  virtual void WordNumber(std::string_view word, int type, std::optional<int> old_number,
                          std::optional<int> new_number) = 0;
  virtual void TextDiffers(TextKind kind, int number, const TextChange& change) = 0;
  // An exit of a location, by the word that leads out: added, removed or sent elsewhere.
  virtual void ExitDiffers(int location, std::string_view direction, std::optional<int> old_to,
                           std::optional<int> new_to) = 0;
  // A record of an object that one database lacks is given field by field, its other side
  // absent.
  virtual void ObjectDiffers(int number, std::string_view field,
                             const std::optional<ObjectValue>& old_value,
                             const std::optional<ObjectValue>& new_value) = 0;
  virtual void EntryDiffers(const EntryChange& change) = 0;
  // True once a write of the writer's output has failed: the comparison ends early.
  virtual bool Stopped() const = 0;
};

}  // namespace zarnel::exporter::diff
