// The keys of the JSON document, each quoted once, when the program is compiled.
#pragma once

#include <algorithm>
#include <cstddef>

namespace zarnel::exporter {

// A key of the document, quoted when the program is compiled: keys are made of lower-case
// letters and underscores only, which JSON never escapes, so RapidJSON writes each as the raw
// value it is and spends no time looking for escapes. "number"_key.
class JsonKey {
 public:
  consteval JsonKey(const char* name, std::size_t size) : quoted_(), size_(size + 2) {
    if (size + 2 > sizeof(quoted_)) throw "a key of the document is too long";
    quoted_[0] = '"';
    for (std::size_t i = 0; i < size; ++i) {
      if (!((name[i] >= 'a' && name[i] <= 'z') || name[i] == '_')) {
        throw "a key of the document is made of a to z and _";
      }
      quoted_[i + 1] = name[i];
    }
    quoted_[size + 1] = '"';
  }
  const char (&quoted() const)[24] { return quoted_; }
  std::size_t size() const { return size_; }

 private:
  char quoted_[24];
  std::size_t size_;
};

// A string literal as a template argument.
template <std::size_t N>
struct KeyName {
  consteval KeyName(const char (&name)[N]) { std::copy_n(name, N, text); }
  char text[N];
};

// Each key once, in read-only memory.
template <KeyName name>
inline constexpr JsonKey kJsonKey(name.text, sizeof(name.text) - 1);

template <KeyName name>
constexpr const JsonKey& operator""_key() {
  return kJsonKey<name>;
}

}  // namespace zarnel::exporter
