// What the tests of zarnel-export share: runs of the program, in the test's process and as a
// process of its own, the games they export, and the outside tools some of them need.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "snapshot/spectrum.h"
#include "tests/kit/paw_game.h"
#include "tests/kit/run_zarnel.h"

namespace zarnel::exporter::test {

struct Ran {
  int status = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

// RunExport with these arguments, its standard output and error kept in memory.
Ran RunInProcess(const std::vector<std::string>& arguments);

// The zarnel-export program, run in dir, as kit::RunZarnel runs zarnel.
kit::RunResult RunExportProgram(const std::string& dir, const std::vector<std::string>& arguments,
                                const kit::RunOptions& options = {});

// The JSON, DOT and HTML of an image, written in memory.
std::string JsonOf(const Spectrum& image, std::string_view name = "game.sna");
std::string DotOf(const Spectrum& image, std::string_view name = "game.sna");
std::string HtmlOf(const Spectrum& image, std::string_view name = "game.sna");

// A game with the characters and bytes that need care: words and texts with every kind of
// escape, a quote and a backslash, word numbers the vocabulary lacks, the verb column's fall-back
// to nouns, an opcode without a record, an exit to a location the game does not have.
kit::PawGame OddGame();

// A game of one location, "You stand in a tall observatory.", and one message.
kit::PawGame LighthouseGame();

// Bytes that follow no pattern, the same for the same seed, with the PAW signature set: noise
// that passes for a game until its checks.
Spectrum NoiseWithSignature(std::uint32_t seed);

// Images with no game in them but the signature, named for what they hold: noise, all zeros,
// all counts 255, tables at the top of the image.
std::vector<std::pair<std::string, Spectrum>> DamagedImages();

// The values of a kit text as a reader sees them: token codes expanded with the game's tokens.
std::string Expanded(const std::string& text, const std::vector<std::string>& tokens);

// True when a program is found on PATH.
bool OnPath(const std::string& program);

// The command that runs headless Chromium as a reader runs it, with a profile of its own (the
// sandbox needs a user that is not root); the caller adds what it asks of it.
std::string Chromium(const std::string& profile);

// The exit status of a command run by the shell, its output in log.
int Shell(const std::string& command, const std::string& log);

}  // namespace zarnel::exporter::test

// Where an outside tool is missing the test is skipped, with the way to install it; in CI
// (where CI is set, and .ci/run installs it) it fails instead.
#define ZARNEL_NEEDS(available, what)                                          \
  do {                                                                         \
    if (!(available)) {                                                        \
      if (std::getenv("CI") != nullptr) FAIL() << what << " is missing in CI"; \
      GTEST_SKIP() << what << " is not installed: this test is skipped";       \
    }                                                                          \
  } while (false)
