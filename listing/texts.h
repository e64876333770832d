// The four text sections (messages, system messages, locations, object names) and
// Compression data, the token table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "listing/listing.h"

namespace zarnel {

// A value below 164 as a text shows it: 7 as a caret, every other control value, the double
// quote and the caret as {value}, 128 to 163 as the raw byte, the rest as the character itself;
// a value from 164 up (a token code, which a text shows expanded) as {value}.
std::string_view EscapedValue(int value);  // value 0 to 255

// A token's characters with the escapes that a text gets: 7 as a caret, every other control
// value, the double quote, the caret and anything from 164 up as {value}.
std::string EscapeToken(std::string_view token);

// Writes a token's characters with the escapes that a text gets.
void Ver_string(Out& fout, std::string_view token);

// Writes the entries 0 to count - 1 of a text table: a label line, the decoded text and an
// empty line each.
void Ver_mensajes(const Listing& listing, std::string_view label, const TextTable& table);

void WriteMessages(const Listing& listing);
void WriteSystemMessages(const Listing& listing);
void WriteLocations(const Listing& listing);
void WriteObjectNames(const Listing& listing);
void WriteCompressionData(const Listing& listing);

}  // namespace zarnel
