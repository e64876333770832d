/*
 * Checks the CondactKinds table against a second, hand-kept account of which condacts are
 * conditions and what each parameter means. The conditions are listed by opcode, while the
 * parameter kinds are listed by condact name. The test walks the opcodes from 0 to 107 and reads
 * Condacts at the same index to turn an opcode into a name, so the two tables have to stay in the
 * same order. A name without typed kinds is expected to take no parameters.
 */
#include "database/condact_kinds.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "database/condacts.h"

namespace zarnel {
namespace {

// The classes and kinds, typed from the authoring system's condact table by hand: each
// condact by name, and its kinds in parameter order.
const std::set<int> kConditions = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                   14, 15, 16, 17, 20, 36, 55, 68, 69, 70, 76, 79, 80, 88};

// Condacts without parameters are left out. One with parameters that is forgotten here still shows
// up, because the test then expects an empty list and finds kinds.
std::map<std::string, std::vector<std::string>> TypedKinds() {
  std::map<std::string, std::vector<std::string>> kinds;
  const auto each = [&](std::vector<std::string> names, std::vector<std::string> parameters) {
    // A name repeated in a later group would replace its earlier kinds without a word, so each
    // condact belongs in one group.
    for (const std::string& name : names) kinds[name] = parameters;
  };
  each({"AT", "NOTAT", "ATGT", "ATLT", "GOTO", "LISTAT", "DOALL", "PUTO", "AUTOP", "AUTOT"},
       {"location"});
  each({"PRESENT", "ABSENT", "WORN", "NOTWORN", "CARRIED", "NOTCARR", "REMOVE", "GET", "DROP",
        "WEAR", "DESTROY", "CREATE", "TAKEOUT"},
       {"object"});
  each({"SWAP", "COPYOO"}, {"object", "object"});
  each({"PLACE", "ISAT", "ISNOTAT", "PUTIN"}, {"object", "location"});
  each({"COPYOF", "WEIGH"}, {"object", "flag"});
  each({"COPYFO"}, {"flag", "object"});
  each({"ZERO", "NOTZERO", "SET", "CLEAR", "PRINT", "RAMLOAD", "WEIGHT", "RANDOM", "MOVE"},
       {"flag"});
  each({"EQ", "GT", "LT", "NOTEQ", "PLUS", "MINUS", "LET"}, {"flag", "value"});
  each({"COPYFF", "ADD", "SUB", "SAME", "NOTSAME"}, {"flag", "flag"});
  each({"MESSAGE", "MES"}, {"message"});
  each({"SYSMESS", "PROMPT"}, {"system_message"});
  each({"PROCESS"}, {"process"});
  each({"NOUN2"}, {"noun"});
  each({"ADJECT1", "ADJECT2"}, {"adjective"});
  each({"ADVERB"}, {"adverb"});
  each({"PREP"}, {"preposition"});
  each({"CHANCE", "PAUSE", "EXTERN", "PAPER", "INK", "BORDER", "CHARSET", "LINE", "PICTURE",
        "GRAPHIC", "INPUT", "RESET"},
       {"value"});
  each({"BEEP", "MODE", "TIME", "ABILITY", "PRINTAT"}, {"value", "value"});
  return kinds;
}

TEST(CondactKinds, EveryOpcodeHasTheClassAndKindsOfTheCondactTable) {
  const std::map<std::string, std::vector<std::string>> typed = TypedKinds();
  for (int opcode = 0; opcode < 108; ++opcode) {
    const Condact& condact = Condacts[static_cast<std::size_t>(opcode)];
    const CondactKind& kind = CondactKinds[static_cast<std::size_t>(opcode)];
    SCOPED_TRACE(condact.name);
    EXPECT_EQ(ClassName(kind.condact_class), kConditions.contains(opcode) ? "condition" : "action");
    const auto found = typed.find(std::string(condact.name));
    const std::vector<std::string> expected =
        found != typed.end() ? found->second : std::vector<std::string>{};
    // A kind for each parameter byte the condact has, and kNone in the places after them.
    std::vector<std::string> actual;
    for (int k = 0; k < 2; ++k) {
      const ParameterKind parameter = kind.parameters[static_cast<std::size_t>(k)];
      // Both sides have to agree: with one parameter, place 0 must hold a kind and place 1 must be
      // kNone.
      EXPECT_EQ(parameter == ParameterKind::kNone, k >= condact.parameters) << k;
      if (parameter != ParameterKind::kNone) actual.emplace_back(KindName(parameter));
    }
    EXPECT_EQ(actual, expected);
  }
}

}  // namespace
}  // namespace zarnel
