// The texts of a PO file: a text of the database in the form a translator reads, and a string
// quoted as PO quotes it.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "database/texts.h"
#include "database/tokens.h"
#include "output/out.h"

namespace zarnel::exporter::po {

// What each value of a text shows in a PO file, made once per database: what the Spectrum's
// screen shows, in UTF-8, a line break as a new line, and every value with no character of its
// own (a control code, a user-defined graphic) as {value}, so that a translation can keep it; a
// token code as the token's characters.
class PoPieces {
 public:
  explicit PoPieces(const Tokens& tokens);
  std::string_view Of(int value) const { return shown_[static_cast<std::size_t>(value)]; }
  // The whole text.
  std::string TextOf(const Text& text) const;

 private:
  std::array<std::string, 256> shown_;
};

// Writes keyword and text as a PO entry's line, "msgid \"...\"", with PO's escapes: a backslash,
// a double quote and a new line as \\, \" and \n. A text of several lines is written as an empty
// string followed by one string for each line, as gettext's tools write it.
void WritePoString(Out& out, std::string_view keyword, std::string_view text);

// Writes text as one PO string on a line of its own, as a header's fields are written.
void WriteQuoted(Out& out, std::string_view text);

}  // namespace zarnel::exporter::po
