#include "listing/processes.h"

namespace zarnel {

const std::array<Condact, 108> Condacts{};
std::string Justify(std::string_view text, int) { return std::string(text); }
std::string Inttostr(std::int64_t n) { return std::to_string(n); }
void WriteProcessTables(Listing&, const Vocabulary&) {}

}  // namespace zarnel
