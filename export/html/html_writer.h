// The page's writer, and markup as a type of its own: what the page writes as markup is either
// a literal of this program's or built by a MarkupText, which takes every character from the
// database or the command line through its escaping, the one place that escapes for HTML. A
// string that nobody escaped has no way to become markup.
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

class MarkupText;

// Markup to write as it stands: a string literal (checked as the program is compiled: a string
// known only when it runs cannot be one), or a view of a MarkupText.
class MarkupView {
 public:
  consteval MarkupView(const char* literal) : text_(literal) {}
  constexpr std::string_view view() const { return text_; }

 private:
  friend class MarkupText;
  struct Built {};
  constexpr MarkupView(std::string_view text, Built) : text_(text) {}
  std::string_view text_;
};

// Markup built from markup, escaped text and numbers.
class MarkupText {
 public:
  MarkupText() = default;
  MarkupText(MarkupView markup) : text_(markup.view()) {}

  MarkupText& Add(MarkupView markup) {
    text_.append(markup.view());
    return *this;
  }
  MarkupText& Add(const MarkupText& markup) {
    text_.append(markup.text_);
    return *this;
  }
  MarkupText& Escaped(std::string_view text);
  MarkupText& Number(std::int64_t n) {
    text_.append(std::to_string(n));
    return *this;
  }
  bool empty() const { return text_.empty(); }
  operator MarkupView() const& { return {text_, MarkupView::Built{}}; }
  operator MarkupView() const&& = delete;  // would outlive the text

 private:
  std::string text_;
};

class Html {
 public:
  explicit Html(Out& out) : out_(out) {}

  Html& Markup(MarkupView markup) {
    out_.Text(markup.view());
    return *this;
  }
  Html& Markup(const MarkupText& markup) { return Markup(MarkupView(markup)); }
  Html& Escaped(std::string_view text);
  Html& Number(std::int64_t n) {
    out_.Number(n);
    return *this;
  }
  bool Failed() const { return out_.Failed(); }

 private:
  Out& out_;
};

// The texts of the database in the reading form, as the page's markup: a character escaped,
// a line end as <br>, a control code as <span class="code">{16}</span>, a user-defined graphic
// as <span class="udg">A</span>. Each value's markup made once, a token code's of all its
// characters.
class PageTexts {
 public:
  explicit PageTexts(const Tokens& tokens);

  // The whole text, as it is stored, one value at a time.
  void Write(Html& html, const Text& text) const;
  // The start of the text, on one line: at most limit characters, each run of line ends
  // between two characters one blank, with "…" when there is more. The decoding stops there.
  MarkupText Start(const Text& text, std::size_t limit) const;
  // The same start as an attribute's value: no markup, a code as {16}.
  MarkupText Title(const Text& text, std::size_t limit) const;
  // A token's characters.
  MarkupView Token(int code) const { return markup_[static_cast<std::size_t>(code)]; }

 private:
  const Tokens& tokens_;
  std::array<MarkupText, 256> markup_;  // each value's markup, a token code's characters
};

// A vocabulary word in the reading form, without the blanks that pad it.
MarkupText WordMarkup(const Word& word);

}  // namespace zarnel::exporter::html
