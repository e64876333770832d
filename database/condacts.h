// The condacts, the conditions and actions of a process table: a name and a count of
// parameter bytes for each opcode from 0 to 107.
#pragma once

#include <array>
#include <string_view>

namespace zarnel {

struct Condact {
  std::string_view name;
  int parameters;  // 0, 1 or 2 parameter bytes follow the opcode
};

// Indexed by opcode; an opcode above 107 has no record.
extern const std::array<Condact, 108> Condacts;

// The record of an opcode, or none.
inline const Condact* CondactOf(int opcode) {
  return opcode >= 0 && opcode < static_cast<int>(Condacts.size())
             ? &Condacts[static_cast<std::size_t>(opcode)]
             : nullptr;
}

}  // namespace zarnel
