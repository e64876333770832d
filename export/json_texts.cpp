/*
 * Fills the tables that turn a stored text byte into JSON, in two layers. Values below the tokens
 * are set once, on first use, and each database's tables start as a copy of them, to which its own
 * tokens are added.
 */
#include "export/json_texts.h"

#include "export/json_pieces.h"

namespace zarnel::exporter {

const JsonTextPieces& JsonTextPieces::OfValues() {
  static const JsonTextPieces of_values = [] {
    JsonTextPieces pieces;
    const JsonNumbers& numbers = Numbers();
    const JsonValues& values = Values();
    for (int value = 0; value < kFirstToken; ++value) {
      // Tables are indexed by the complement: value 72 goes to slot 183.
      const auto stored = static_cast<std::uint8_t>(255 - value);
      const auto v = static_cast<std::size_t>(value);
      pieces.inside.Set(stored, values.characters[v].view());
      pieces.first_codes.Set(stored, numbers.first[v].view());
      pieces.later_codes.Set(stored, numbers.later[v].view());
    }
    return pieces;
  }();
  return of_values;
}

// A token is its characters (each below 128): what each shows, and its code.
JsonTextPieces::JsonTextPieces(const Tokens& tokens) : JsonTextPieces(OfValues()) {
  const JsonNumbers& numbers = Numbers();
  const JsonValues& values = Values();
  std::string inside_token;
  std::string first;
  std::string later;
  for (int code = kFirstToken; code <= kLastToken; ++code) {
    inside_token.clear();
    first.clear();
    later.clear();
    for (const char c : tokens.Text(code)) {
      const auto character = static_cast<unsigned char>(c);
      inside_token.append(values.characters[character].view());
      // Only the token's first code goes without a comma: "th" gives "116,104" here and ",116,104"
      // in later. A token without characters leaves all three pieces empty.
      first.append(first.empty() ? numbers.first[character].view()
                                 : numbers.later[character].view());
      later.append(numbers.later[character].view());
    }
    const auto stored = static_cast<std::uint8_t>(255 - code);
    inside.Set(stored, inside_token);
    first_codes.Set(stored, first);
    later_codes.Set(stored, later);
  }
}

}  // namespace zarnel::exporter
