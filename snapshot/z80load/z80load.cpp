#include "snapshot/z80load/z80load.h"

namespace zarnel {

Z80Result Loadz80(const std::string&, Spectrum&) { return kZ80BadVersion; }
Z80Result Loadz80(std::span<const std::uint8_t>, Spectrum&) { return kZ80BadVersion; }

}  // namespace zarnel
