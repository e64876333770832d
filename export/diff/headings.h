// The heading each item of a diff stands under, in the text and in the JSON alike: "message 12",
// "word LAMP noun", "exits of location 3", "object 2", "process 0 entry 37 OPEN DOOR".
#pragma once

#include <string>
#include <string_view>

#include "export/diff/differences.h"

namespace zarnel::exporter::diff {

inline constexpr std::string_view kHeaderHeading = "header";
std::string TextHeading(TextKind kind, int number);
std::string WordHeading(std::string_view word, int type);
std::string ExitsHeading(int location);
std::string ObjectHeading(int number);
// An entry under its index in the new process, or in the old one when it was removed.
std::string EntryHeading(const EntryChange& change);

}  // namespace zarnel::exporter::diff
