#include "export/json_writer.h"

namespace zarnel::exporter {

// A piece of a long string: RapidJSON escapes it as a string of its own, and what lies between
// that string's quotes goes on. The first piece opens the string in the document, as a raw
// value that the pieces and the closing quote complete before the writer is called again.
void JsonWriter::Spill() {
  if (!pieces_) {
    Take(writer_.RawValue("\"", 1, rapidjson::kStringType));
    pieces_ = true;
  }
  escaped_.Clear();
  piece_writer_.Reset(escaped_);
  Take(piece_writer_.String(piece_.data(), static_cast<rapidjson::SizeType>(used_)));
  const std::string_view quoted(escaped_.GetString(), escaped_.GetSize());
  out_.Text(quoted.substr(1, quoted.size() - 2));
  used_ = 0;
}

void JsonWriter::EndString() {
  if (!pieces_) {
    Take(writer_.String(piece_.data(), static_cast<rapidjson::SizeType>(used_)));
    return;
  }
  Spill();
  out_.Char('"');
  pieces_ = false;
}

bool JsonWriter::Takes(std::string_view text) {
  escaped_.Clear();
  piece_writer_.Reset(escaped_);
  return piece_writer_.String(text.data(), Size(text));
}

}  // namespace zarnel::exporter
