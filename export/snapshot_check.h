// What keeps a snapshot from being exported, said with the file's name, what is wrong and where.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "database/database.h"
#include "snapshot/load.h"
#include "snapshot/spectrum.h"

namespace zarnel::exporter {

struct Failure {
  int status;           // 66 for a file that cannot be read, 65 for any other
  std::string message;  // "game.sna: byte 0x9437 is 12, not 16: not a PAW database"
};

// Why the loaded file cannot be exported, or nothing when its image holds a PAW database.
std::optional<Failure> CheckSnapshot(std::string_view name, const LoadResult& loaded,
                                     const Spectrum& image);

// Why a database is noise rather than a game, with status 65: the first of its checks that
// fails, "game.sna: not a PAW database: ink 226 (0 to 7); --force writes it anyway". Nothing
// when every check holds.
std::optional<Failure> CheckPlausible(std::string_view name, const Database& database);

}  // namespace zarnel::exporter
