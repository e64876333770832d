// What each condact is and what its parameters name: whether it is a condition or an action,
// and, for each parameter byte, the kind of thing the number stands for (a location, an object,
// a flag, a message, ...). The listing shows every parameter as a plain number; the exports use
// this table to say what the number refers to.
#pragma once

#include <array>
#include <string_view>

namespace zarnel {

enum class CondactClass { kCondition, kAction };

enum class ParameterKind {
  kNone,  // no parameter byte in this place
  kLocation,
  kObject,
  kFlag,
  kMessage,
  kSystemMessage,
  kProcess,
  kNounWord,
  kAdjectiveWord,
  kAdverbWord,
  kPrepositionWord,
  kValue,  // a plain number: a chance, a colour, a time, ...
};

struct CondactKind {
  CondactClass condact_class;
  std::array<ParameterKind, 2> parameters;  // kNone past the condact's parameter count
};

// Indexed by opcode, as Condacts is.
extern const std::array<CondactKind, 108> CondactKinds;

// "condition" or "action".
std::string_view ClassName(CondactClass condact_class);
// "location", "object", "flag", "message", "system_message", "process", "noun", "adjective",
// "adverb", "preposition", "value"; "none" for kNone.
std::string_view KindName(ParameterKind kind);

// The word type a word kind is looked up under (kNoun is 2, ...); -1 for the other kinds.
int WordTypeOf(ParameterKind kind);
// The other way: the kind of parameter that names words of a type; kNone for a type that no
// parameter names.
ParameterKind WordKindOf(int type);

}  // namespace zarnel
