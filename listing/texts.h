// The four text sections (messages, system messages, locations, object names) and
// Compression data, the token table.
#pragma once

#include <cstdint>
#include <string_view>

#include "listing/section.h"

namespace zarnel {

// Writes the entries 0 to count - 1 of a text table: a label line, the decoded text and an
// empty line each.
void Ver_mensajes(const Listing& listing, std::string_view label, const TextTable& table);

void WriteMessages(const Listing& listing);
void WriteSystemMessages(const Listing& listing);
void WriteLocations(const Listing& listing);
void WriteObjectNames(const Listing& listing);
void WriteCompressionData(const Listing& listing);

}  // namespace zarnel
