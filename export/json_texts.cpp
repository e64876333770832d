#include "export/json_texts.h"

#include "export/json_pieces.h"
#include "export/json_sample.h"

namespace zarnel::exporter {

JsonTextPieces::JsonTextPieces(const Tokens& tokens, const TextPieces& listing_pieces) {
  const JsonNumbers& numbers = Numbers();
  const JsonValues& values = Values();
  for (int value = 0; value < kFirstToken; ++value) {
    const auto stored = static_cast<std::uint8_t>(255 - value);
    const auto v = static_cast<std::size_t>(value);
    inside.Set(stored, values.characters[v].view());
    first_codes.Set(stored, numbers.first[v].view());
    later_codes.Set(stored, numbers.later[v].view());
  }
  JsonSample sample;
  for (int code = kFirstToken; code <= kLastToken; ++code) {
    const auto stored = static_cast<std::uint8_t>(255 - code);
    const std::string_view escaped = listing_pieces.EscapedToken(code);
    inside.Set(stored, InsideOfString(sample.Value(JsonSample::Place::kFirst, [&](auto& writer) {
                 writer.String(escaped.data(), static_cast<rapidjson::SizeType>(escaped.size()));
               })));
    std::string first;
    std::string later;
    for (const char c : tokens.Text(code)) {
      const auto character = static_cast<unsigned char>(c);
      first.append(first.empty() ? numbers.first[character].view()
                                 : numbers.later[character].view());
      later.append(numbers.later[character].view());
    }
    first_codes.Set(stored, first);
    later_codes.Set(stored, later);
  }
}

}  // namespace zarnel::exporter
