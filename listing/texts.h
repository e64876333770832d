// The four text tables (messages, system messages, locations, object names) and the
// compression tokens their texts are packed with.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "listing/listing.h"

namespace zarnel {

// The characters of compression token code (164 to 255), at most 255 of them. A table that
// leaves the image ends the token there, with what it has collected (nothing, if the token
// starts outside).
std::string Abreviatura(const Spectrum& image, std::int32_t offabreviaturas, int code);

// Writes a token's characters with the escapes that a text gets.
void Ver_string(Out& fout, std::string_view token);

// Writes the entries 0 to count - 1 of the text table whose pointers start at table: a label
// line, the decoded text and an empty line each.
void Ver_mensajes(const Listing& listing, std::string_view label, std::int32_t table,
                  std::int32_t count);

void WriteMessages(Listing& listing);
void WriteSystemMessages(Listing& listing);
void WriteLocations(Listing& listing);
void WriteObjectNames(Listing& listing);
void WriteCompressionData(Listing& listing);

}  // namespace zarnel
