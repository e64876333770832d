// What keeps a snapshot from being exported, said with the file's name, what is wrong and where.
#pragma once

#include <optional>
#include <string>
#include <string_view>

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

}  // namespace zarnel::exporter
