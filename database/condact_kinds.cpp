/*
 * Holds what each opcode's condact is and what its parameter bytes refer to, and turns those kinds
 * into names and word types. CondactKinds is a constant table looked up by opcode; a kind taken
 * from it goes to KindName for its printed name, or to WordTypeOf for the vocabulary type a word
 * number belongs to. WordKindOf goes back from a word type to a kind. The switches and the table
 * share no state, so a new kind has to be added to each of them by hand.
 */
#include "database/condact_kinds.h"

#include "database/vocabulary.h"

namespace zarnel {

namespace {

// Short names for the two classes, which keep each row of the table on one line.
constexpr CondactClass C = CondactClass::kCondition;
constexpr CondactClass A = CondactClass::kAction;

// Short names for the parameter kinds, for the table only. They stay in the unnamed namespace so
// that words as common as None and Flag do not leak into other sources.
constexpr ParameterKind None = ParameterKind::kNone;
constexpr ParameterKind Loc = ParameterKind::kLocation;
constexpr ParameterKind Obj = ParameterKind::kObject;
constexpr ParameterKind Flag = ParameterKind::kFlag;
constexpr ParameterKind Msg = ParameterKind::kMessage;
constexpr ParameterKind Sys = ParameterKind::kSystemMessage;
constexpr ParameterKind Proc = ParameterKind::kProcess;
constexpr ParameterKind Noun = ParameterKind::kNounWord;
constexpr ParameterKind Adj = ParameterKind::kAdjectiveWord;
constexpr ParameterKind Adv = ParameterKind::kAdverbWord;
constexpr ParameterKind Prep = ParameterKind::kPrepositionWord;
constexpr ParameterKind Val = ParameterKind::kValue;

}  // namespace

// The position of a row is its opcode, and the numbers in the row comments are not checked by the
// compiler. A row left out would shift all that follow and leave the last one filled with zeros,
// which reads as a condition without parameters. The kinds stand in the order of the parameter
// bytes: 46 PLACE takes an object and then a location, and 56 COPYOF and 58 COPYFO differ only in
// that order. The count of kinds other than None in a row has to agree with the parameter count in
// Condacts.
const std::array<CondactKind, 108> CondactKinds{{
    {C, {Loc, None}},   // 0 AT
    {C, {Loc, None}},   // 1 NOTAT
    {C, {Loc, None}},   // 2 ATGT
    {C, {Loc, None}},   // 3 ATLT
    {C, {Obj, None}},   // 4 PRESENT
    {C, {Obj, None}},   // 5 ABSENT
    {C, {Obj, None}},   // 6 WORN
    {C, {Obj, None}},   // 7 NOTWORN
    {C, {Obj, None}},   // 8 CARRIED
    {C, {Obj, None}},   // 9 NOTCARR
    {C, {Val, None}},   // 10 CHANCE
    {C, {Flag, None}},  // 11 ZERO
    {C, {Flag, None}},  // 12 NOTZERO
    {C, {Flag, Val}},   // 13 EQ
    {C, {Flag, Val}},   // 14 GT
    {C, {Flag, Val}},   // 15 LT
    {C, {Adj, None}},   // 16 ADJECT1
    {C, {Adv, None}},   // 17 ADVERB
    {A, {None, None}},  // 18 INVEN
    {A, {None, None}},  // 19 DESC
    {C, {None, None}},  // 20 QUIT
    {A, {None, None}},  // 21 END
    {A, {None, None}},  // 22 DONE
    {A, {None, None}},  // 23 OK
    {A, {None, None}},  // 24 ANYKEY
    {A, {None, None}},  // 25 SAVE
    {A, {None, None}},  // 26 LOAD
    {A, {None, None}},  // 27 TURNS
    {A, {None, None}},  // 28 SCORE
    {A, {None, None}},  // 29 CLS
    {A, {None, None}},  // 30 DROPALL
    {A, {None, None}},  // 31 AUTOG
    {A, {None, None}},  // 32 AUTOD
    {A, {None, None}},  // 33 AUTOW
    {A, {None, None}},  // 34 AUTOR
    {A, {Val, None}},   // 35 PAUSE
    {C, {None, None}},  // 36 TIEMOUT
    {A, {Loc, None}},   // 37 GOTO
    {A, {Msg, None}},   // 38 MESSAGE
    {A, {Obj, None}},   // 39 REMOVE
    {A, {Obj, None}},   // 40 GET
    {A, {Obj, None}},   // 41 DROP
    {A, {Obj, None}},   // 42 WEAR
    {A, {Obj, None}},   // 43 DESTROY
    {A, {Obj, None}},   // 44 CREATE
    {A, {Obj, Obj}},    // 45 SWAP
    {A, {Obj, Loc}},    // 46 PLACE
    {A, {Flag, None}},  // 47 SET
    {A, {Flag, None}},  // 48 CLEAR
    {A, {Flag, Val}},   // 49 PLUS
    {A, {Flag, Val}},   // 50 MINUS
    {A, {Flag, Val}},   // 51 LET
    {A, {None, None}},  // 52 NEWLINE
    {A, {Flag, None}},  // 53 PRINT
    {A, {Sys, None}},   // 54 SYSMESS
    {C, {Obj, Loc}},    // 55 ISAT
    {A, {Obj, Flag}},   // 56 COPYOF
    {A, {Obj, Obj}},    // 57 COPYOO
    {A, {Flag, Obj}},   // 58 COPYFO
    {A, {Flag, Flag}},  // 59 COPYFF
    {A, {None, None}},  // 60 LISTOBJ
    {A, {Val, None}},   // 61 EXTERN
    {A, {None, None}},  // 62 RAMSAVE
    {A, {Flag, None}},  // 63 RAMLOAD
    {A, {Val, Val}},    // 64 BEEP
    {A, {Val, None}},   // 65 PAPER
    {A, {Val, None}},   // 66 INK
    {A, {Val, None}},   // 67 BORDER
    {C, {Prep, None}},  // 68 PREP
    {C, {Noun, None}},  // 69 NOUN2
    {C, {Adj, None}},   // 70 ADJECT2
    {A, {Flag, Flag}},  // 71 ADD
    {A, {Flag, Flag}},  // 72 SUB
    {A, {None, None}},  // 73 PARSE
    {A, {Loc, None}},   // 74 LISTAT
    {A, {Proc, None}},  // 75 PROCESS
    {C, {Flag, Flag}},  // 76 SAME
    {A, {Msg, None}},   // 77 MES
    {A, {Val, None}},   // 78 CHARSET
    {C, {Flag, Val}},   // 79 NOTEQ
    {C, {Flag, Flag}},  // 80 NOTSAME
    {A, {Val, Val}},    // 81 MODE
    {A, {Val, None}},   // 82 LINE
    {A, {Val, Val}},    // 83 TIME
    {A, {Val, None}},   // 84 PICTURE
    {A, {Loc, None}},   // 85 DOALL
    {A, {Sys, None}},   // 86 PROMPT
    {A, {Val, None}},   // 87 GRAPHIC
    {C, {Obj, Loc}},    // 88 ISNOTAT
    {A, {Obj, Flag}},   // 89 WEIGH
    {A, {Obj, Loc}},    // 90 PUTIN
    {A, {Obj, None}},   // 91 TAKEOUT
    {A, {None, None}},  // 92 NEWTEXT
    {A, {Val, Val}},    // 93 ABILITY
    {A, {Flag, None}},  // 94 WEIGHT
    {A, {Flag, None}},  // 95 RANDOM
    {A, {Val, None}},   // 96 INPUT
    {A, {None, None}},  // 97 SAVEAT
    {A, {None, None}},  // 98 BACKAT
    {A, {Val, Val}},    // 99 PRINTAT
    {A, {None, None}},  // 100 WHATO
    {A, {Val, None}},   // 101 RESET
    {A, {Loc, None}},   // 102 PUTO
    {A, {None, None}},  // 103 NOTDONE
    {A, {Loc, None}},   // 104 AUTOP
    {A, {Loc, None}},   // 105 AUTOT
    {A, {Flag, None}},  // 106 MOVE
    {A, {None, None}},  // 107 PROTECT
}};

// With only two classes, whatever is not a condition is named an action; a third class would need
// a case of its own here.
std::string_view ClassName(CondactClass condact_class) {
  return condact_class == CondactClass::kCondition ? "condition" : "action";
}

// The views returned point to string literals, so they stay valid for the whole run. The switch
// has no default, which lets a compiler warn when a new kind has no name yet.
std::string_view KindName(ParameterKind kind) {
  switch (kind) {
    case ParameterKind::kNone:
      return "none";
    case ParameterKind::kLocation:
      return "location";
    case ParameterKind::kObject:
      return "object";
    case ParameterKind::kFlag:
      return "flag";
    case ParameterKind::kMessage:
      return "message";
    case ParameterKind::kSystemMessage:
      return "system_message";
    case ParameterKind::kProcess:
      return "process";
    case ParameterKind::kNounWord:
      return "noun";
    case ParameterKind::kAdjectiveWord:
      return "adjective";
    case ParameterKind::kAdverbWord:
      return "adverb";
    case ParameterKind::kPrepositionWord:
      return "preposition";
    case ParameterKind::kValue:
      return "value";
  }
  // Reached only by a value that is none of the enumerators, such as one cast from an int.
  return "none";
}

// Only the four word kinds have a type. A caller tests for -1 before looking a number up, since a
// location or a flag number is not a word.
int WordTypeOf(ParameterKind kind) {
  switch (kind) {
    case ParameterKind::kNounWord:
      return kNoun;
    case ParameterKind::kAdjectiveWord:
      return kAdjective;
    case ParameterKind::kAdverbWord:
      return kAdverb;
    case ParameterKind::kPrepositionWord:
      return kPreposition;
    default:
      return -1;
  }
}

// Undoes WordTypeOf for the four word kinds: kNounWord gives kNoun, and kNoun gives kNounWord
// again. The two switches have to change together.
ParameterKind WordKindOf(int type) {
  switch (type) {
    case kNoun:
      return ParameterKind::kNounWord;
    case kAdjective:
      return ParameterKind::kAdjectiveWord;
    case kAdverb:
      return ParameterKind::kAdverbWord;
    case kPreposition:
      return ParameterKind::kPrepositionWord;
    // Word types outside these four, such as verbs, end here, because no condact in the table
    // takes one as a parameter.
    default:
      return ParameterKind::kNone;
  }
}

}  // namespace zarnel
