#include "export/html/html_writer.h"

#include "database/text_forms.h"

namespace zarnel::exporter::html {

namespace {

// What a character becomes in HTML, in text and in an attribute's value alike: the five
// characters that markup gives a meaning as their entities; nothing for any other character,
// which stands for itself.
std::string_view EntityOf(char c) {
  switch (c) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '"':
      return "&quot;";
    case '\'':
      return "&#39;";
    default:
      return {};
  }
}

// Each piece of the reading form as markup.
MarkupText PieceMarkup(ReadingPiece piece) {
  switch (piece.kind) {
    case Reading::kLineBreak:
      return MarkupView("<br>");
    case Reading::kCode:
      return MarkupText("<span class=\"code\">").Escaped(piece.text).Add("</span>");
    case Reading::kGraphic:
      return MarkupText("<span class=\"udg\">").Escaped(piece.text).Add("</span>");
    case Reading::kCharacter:
      break;
  }
  return MarkupText().Escaped(piece.text);
}

}  // namespace

MarkupText& MarkupText::Escaped(std::string_view text) {
  for (const char c : text) {
    const std::string_view entity = EntityOf(c);
    if (entity.empty()) {
      text_.push_back(c);
    } else {
      text_.append(entity);
    }
  }
  return *this;
}

Html& Html::Escaped(std::string_view text) {
  std::size_t from = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::string_view entity = EntityOf(text[i]);
    if (entity.empty()) continue;
    out_.Text(text.substr(from, i - from)).Text(entity);
    from = i + 1;
  }
  out_.Text(text.substr(from));
  return *this;
}

PageTexts::PageTexts(const Tokens& tokens) : tokens_(tokens) {
  for (int value = 0; value < kFirstToken; ++value) {
    markup_[static_cast<std::size_t>(value)] = PieceMarkup(ReadingOf(value));
  }
  for (int code = kFirstToken; code <= kLastToken; ++code) {
    MarkupText& characters = markup_[static_cast<std::size_t>(code)];
    for (const unsigned char c : tokens.Text(code)) characters.Add(markup_[c]);
  }
}

void PageTexts::Write(Html& html, const Text& text) const {
  for (const int value : text) html.Markup(markup_[static_cast<std::size_t>(value)]);
}

MarkupText PageTexts::Start(const Text& text, std::size_t limit) const {
  MarkupText start;
  bool blank = false;  // a line end since the last character, shown once there is another
  const bool more = EachReadValue(text, tokens_, limit, [&](int value) {
    if (ReadingOf(value).kind == Reading::kLineBreak) {
      blank = !start.empty();
      return;
    }
    if (blank) start.Add(" ");
    blank = false;
    start.Add(markup_[static_cast<std::size_t>(value)]);
  });
  if (more) start.Add("\u2026");
  return start;
}

MarkupText PageTexts::Title(const Text& text, std::size_t limit) const {
  return MarkupText().Escaped(PlainReadingStart(text, tokens_, limit));
}

MarkupText WordMarkup(const Word& word) {
  MarkupText shown;
  for (const unsigned char c : Unpadded(word)) shown.Add(PieceMarkup(ReadingOf(c)));
  return shown;
}

}  // namespace zarnel::exporter::html
