// What the fuzz harnesses share: the entry point libFuzzer calls, and the check they make.
#pragma once

#include <cstddef>
#include <cstdint>

// Runs the library on one input. libFuzzer calls it directly; without libFuzzer the replay
// driver calls it once for each file of a corpus.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace zarnel::fuzz {

// Stops the process at once when a promise is broken, so that both the fuzzer and the replay
// driver report the input that broke it.
inline void Require(bool holds) {
  if (!holds) __builtin_trap();
}

// Functions in zarnel::fuzz::unmeasured are not instrumented for coverage (coverage_ignore.txt):
// they check results, and counting their branches would cost the fuzzer more than the code it
// tests. Declare them noinline, or their code is instrumented inside their caller.
namespace unmeasured {}

}  // namespace zarnel::fuzz
