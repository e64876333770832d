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
  std::string message;  // "GAME.Z80: the .Z80 header length is 55, not 23 or 54"
};

// Why the loaded file cannot be exported, or nothing when its image holds a PAW database.
std::optional<Failure> CheckSnapshot(std::string_view name, const LoadResult& loaded,
                                     const Spectrum& image);

}  // namespace zarnel::exporter
