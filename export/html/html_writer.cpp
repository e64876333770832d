#include "export/html/html_writer.h"

#include "export/text_forms.h"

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

// The characters of text with every one that needs it as its entity.
std::string Escape(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    const std::string_view entity = EntityOf(c);
    if (entity.empty()) {
      escaped.push_back(c);
    } else {
      escaped.append(entity);
    }
  }
  return escaped;
}

}  // namespace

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

ShownTexts::ShownTexts(const Tokens& tokens) : tokens_(tokens) {
  for (int value = 0; value < kFirstToken; ++value) {
    html_[static_cast<std::size_t>(value)] = Escape(kTextValues[value]);
  }
  for (int code = kFirstToken; code <= kLastToken; ++code) {
    std::string characters;
    for (const char c : tokens.Text(code)) characters.append(kTextValues[c]);
    html_[static_cast<std::size_t>(code)] = Escape(characters);
  }
}

void ShownTexts::Write(Html& html, const Text& text) const {
  for (const int value : text) html.Markup(html_[static_cast<std::size_t>(value)]);
}

std::string ShownTexts::Preview(const Text& text, std::size_t limit) const {
  return Escape(TextStart(text, tokens_, limit));
}

std::string WordHtml(const Word& word) {
  const WordText text(word);
  return Escape(text.view());
}

}  // namespace zarnel::exporter::html
