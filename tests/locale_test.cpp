// File names are upper-cased byte by byte in the locale the process takes from its environment:
// the whole program, run as a process under an ISO-8859-1 and a UTF-8 locale.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/kit/case_name.h"
#include "tests/kit/paw_game.h"
#include "tests/kit/run_zarnel.h"
#include "tests/kit/snapshot_files.h"

namespace zarnel {
namespace {

using kit::PrintTo;

struct LocaleCase {
  const char* name;
  std::string variable;  // the one locale variable the program gets
  std::string input;     // the snapshot as typed, and as zarnel opens it
  std::string opened;
  std::string output;  // the listing as typed, and as zarnel creates it
  std::string created;
};

// Whether the machine has the locale a variable names.
bool LocaleExists(const std::string& variable) {
  const std::string name = variable.substr(variable.find('=') + 1);
  const locale_t locale = ::newlocale(LC_ALL_MASK, name.c_str(), static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return false;
  ::freelocale(locale);
  return true;
}

class UpperCasedNames : public testing::TestWithParam<LocaleCase> {};

TEST_P(UpperCasedNames, FollowTheLocaleOfTheEnvironment) {
  const LocaleCase& c = GetParam();
  if (!LocaleExists(c.variable)) {
    const std::string missing =
        c.variable +
        " names no locale on this machine; make it with "
        "localedef -i en_US -f ISO-8859-1 en_US.ISO-8859-1 (package locales)";
    // CI makes the locale, so there a missing one is a failure.
    if (std::getenv("CI") == nullptr) GTEST_SKIP() << missing;
    FAIL() << missing;
  }
  kit::TempDir dir;
  kit::PawGame game;
  game.locations = {{"A hall.", {}}};
  game.processes = {{}};
  kit::WriteFile(dir / c.opened, kit::Sna(kit::Lay(game)));

  kit::RunOptions options;
  options.locale = {c.variable};
  const kit::RunResult result =
      kit::RunZarnel(dir.path(), {"-I" + c.input, "-O" + c.output}, options);
  ASSERT_EQ(result.status, 0) << result.out;
  const std::string listing = kit::ReadFile(dir / c.created);
  EXPECT_EQ(listing.substr(0, listing.find("\n\nExtracted")), "\nPAW Database : " + c.opened);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, UpperCasedNames,
    testing::Values(
        // é and à are one byte each, with É and À as their upper case.
        LocaleCase{"ISO-8859-1 upper-cases its letters", "LC_ALL=en_US.ISO-8859-1", "\xE9t\xE9.sna",
                   "\xC9T\xC9.SNA", "\xE0.txt", "\xC0.TXT"},
        LocaleCase{"LANG alone sets the locale", "LANG=en_US.ISO-8859-1", "\xE9t\xE9.sna",
                   "\xC9T\xC9.SNA", "\xE0.txt", "\xC0.TXT"},
        // é and à are two bytes each, neither of them a letter on its own: both pass unchanged.
        LocaleCase{"UTF-8 leaves the bytes of a character alone", "LC_ALL=C.UTF-8",
                   "\xC3\xA9t\xC3\xA9.sna", "\xC3\xA9T\xC3\xA9.SNA", "\xC3\xA0.txt",
                   "\xC3\xA0.TXT"}),
    kit::ByName);

}  // namespace
}  // namespace zarnel
