/*
 * Turns database texts into PO strings. A table holds the UTF-8 form of every value and token
 * code, so a text is converted by joining table entries; escaping happens only when the string is
 * written out.
 */
#include "export/po/po_text.h"

#include "database/text_forms.h"

namespace zarnel::exporter::po {

namespace {

// A value's form: the character, a new line, or {value}.
std::string_view ValueForm(int value) {
  return ReadingOf(value).kind == Reading::kLineBreak ? "\n" : PlainReadingOf(value);
}

}  // namespace

PoPieces::PoPieces(const Tokens& tokens) {
  for (int value = 0; value < kFirstToken; ++value) {
    shown_[static_cast<std::size_t>(value)] = ValueForm(value);
  }
  for (int code = kFirstToken; code <= kLastToken; ++code) {
    std::string& shown = shown_[static_cast<std::size_t>(code)];
    for (const char c : tokens.Text(code)) shown += ValueForm(c);
  }
}

std::string PoPieces::TextOf(const Text& text) const {
  std::string form;
  for (const int value : text) form += Of(value);
  return form;
}

void WriteQuoted(Out& out, std::string_view text) {
  out.Char('"');
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\\' && c != '"' && c != '\n') continue;
    // Plain characters are copied in runs, each ended by the character to escape: for a"b this
    // writes a, then \", and leaves b for the tail after the loop.
    out.Text(text.substr(start, i - start)).Char('\\').Char(c == '\n' ? 'n' : c);
    start = i + 1;
  }
  out.Text(text.substr(start)).Line("\"");
}

void WritePoString(Out& out, std::string_view keyword, std::string_view text) {
  out.Text(keyword).Char(' ');
  const std::size_t first_break = text.find('\n');
  if (first_break == std::string_view::npos || first_break + 1 == text.size()) {
    WriteQuoted(out, text);
    return;
  }
  out.Line("\"\"");
  while (!text.empty()) {
    // Without a break, find gives npos and the minimum falls to the last character: "A\nB" yields
    // "A\n", then "B". The loop condition keeps size() - 1 from wrapping.
    const std::size_t line_end = std::min(text.find('\n'), text.size() - 1) + 1;
    WriteQuoted(out, text.substr(0, line_end));
    text.remove_prefix(line_end);
  }
}

}  // namespace zarnel::exporter::po
