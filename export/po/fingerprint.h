// The fingerprint of a game, as the archive knows it: the SHA-1 of its JSON document without the
// snapshot member, the same for every container of one game.
#pragma once

#include <optional>
#include <string>

#include "database/database.h"

namespace zarnel::exporter::po {

// The fingerprint in 40 lower-case hexadecimal digits, found by streaming the document through
// the hash; nothing when the JSON writer refused a value.
std::optional<std::string> Fingerprint(const Database& database);

}  // namespace zarnel::exporter::po
