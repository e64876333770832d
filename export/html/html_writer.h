// The page's writer: markup as it is, and every character that comes from the database or the
// command line through Escaped, the one place that escapes for HTML.
//
// One small writer rather than a template library: a template renders from data it is handed
// whole, and the page is written as the database is read, in memory that does not grow with
// it (a crafted image makes pages of hundreds of megabytes). The markup stays in the section
// writers, one function for each part of the page, in the order the page shows it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "database/texts.h"
#include "database/tokens.h"
#include "database/vocabulary.h"
#include "output/out.h"

namespace zarnel::exporter::html {

class Html {
 public:
  explicit Html(Out& out) : out_(out) {}

  Html& Markup(std::string_view markup) {
    out_.Text(markup);
    return *this;
  }
  Html& Escaped(std::string_view text);
  Html& Number(std::int64_t n) {
    out_.Number(n);
    return *this;
  }
  bool Failed() const { return out_.Failed(); }

 private:
  Out& out_;
};

// The texts of the database as the JSON writes them (every value outside 32 to 126 as {n}, 7
// as a caret, tokens expanded), escaped for HTML: each value's HTML made once.
class ShownTexts {
 public:
  explicit ShownTexts(const Tokens& tokens);

  // The whole text, as it is stored, one value at a time.
  void Write(Html& html, const Text& text) const;
  // The start of the text as an attribute's value: at most limit characters before escaping
  // and whole values only, with "..." when there is more. The decoding stops there.
  std::string Preview(const Text& text, std::size_t limit) const;
  // A token's characters.
  std::string_view Token(int code) const { return html_[static_cast<std::size_t>(code)]; }

 private:
  const Tokens& tokens_;
  std::array<std::string, 256> html_;  // each value's HTML, a token code's characters
};

// A vocabulary word as the JSON writes it (without the blanks that pad it, every character
// outside 32 to 126 as {n}), escaped for HTML.
std::string WordHtml(const Word& word);

}  // namespace zarnel::exporter::html
