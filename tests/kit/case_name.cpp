/*
 * Builds a test name in one pass. A gap is only remembered, and its underscore is written when the
 * next letter or digit arrives, so none leads or trails.
 */
#include "tests/kit/case_name.h"

namespace zarnel::kit {

namespace {

bool LetterOrDigit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

std::string CaseName(std::string_view description) {
  std::string name;
  bool gap = false;
  for (const char c : description) {
    if (c == '\'') continue;  // "block's" gives blocks
    if (!LetterOrDigit(c)) {
      gap = true;
      continue;
    }
    if (gap && !name.empty()) name += '_';
    gap = false;
    name += c;
  }
  return name;
}

}  // namespace zarnel::kit
